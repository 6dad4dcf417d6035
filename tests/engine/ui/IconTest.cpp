/*
 * Places an icon on a box, collects the scene into a draw list and checks the text command that
 * comes out: its glyph, size, centre and colour, then what an unknown name does.
 */
#include "engine/ui/Icon.h"

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/RenderCollector.h"
#include "tests/support/LogCapture.h"

using namespace engine;
using namespace engine::render;

TEST(IconWidget, EmitsItsGlyphCentredAndTintedAndAnUnknownNameOnce) {
    uitest::UiScene ui;
    auto* box = ui.Box("Heart", nullptr, {100, 0}, {160, 100}, false);
    auto* icon = box->AddComponent<ui::Icon>();
    icon->Name = "favorite";
    icon->color = Color{1, 0, 0, 1};
    ui.Frame({});
    DrawList list;
    RenderCollector collector;
    // Each call collects again into the same list, so it shows the icon as it is now. The commands
    // are copies, but their text and runs are looked up in the list.
    auto texts = [&] {
        collector.Collect(ui.scene, list);
        std::vector<TextCmd> out;
        for (const auto& item : list.Items())
            if (item.kind == Kind::Text) out.push_back(list.Text(item.index));
        return out;
    };
    auto shown = texts();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(list.PlainText(shown[0]), ui::Icon::Glyph("favorite"));
    EXPECT_EQ(list.PlainText(shown[0]), "\xee\xa1\xbd");  // U+E87D
    // A square of the rectangle's smaller side, on the rectangle's centre (canvas 1080 x 1920).
    EXPECT_FLOAT_EQ(shown[0].fontSize, 100);
    EXPECT_FLOAT_EQ(shown[0].box.w, 100);
    EXPECT_FLOAT_EQ(shown[0].box.x + shown[0].box.w / 2, 540 + 100);
    EXPECT_FLOAT_EQ(shown[0].box.y + shown[0].box.h / 2, 960);
    EXPECT_EQ(list.Runs(shown[0].runs)[0].color, (Color{1, 0, 0, 1}));

    // An explicit size replaces the 100 taken from the rectangle.
    icon->Size = 64;
    shown = texts();
    EXPECT_FLOAT_EQ(shown[0].fontSize, 64);

    testsupport::LogCapture log;
    icon->Name = "no_such_icon";
    EXPECT_TRUE(texts().empty());
    // Collected a second time on purpose: two draws must leave one log line.
    EXPECT_TRUE(texts().empty());
    EXPECT_EQ(log.Containing("no_such_icon"), 1);
}
