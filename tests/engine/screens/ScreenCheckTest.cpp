#include "engine/screens/ScreenCheck.h"

#include <gtest/gtest.h>

#include "engine/render/TextMetrics.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Every glyph half the font size wide.
render::FixedTextMetrics metrics(0.5f);

std::vector<screens::ScreenProblem> Check(uitest::UiScene& ui) {
    return screens::CheckScene(ui.scene, metrics);
}

TEST(ScreenCheck, ATextMustFitItsBoxAtTheSmallestSizeItMayShrinkTo) {
    struct Case {
        bool bestFit;
        float minSize;
        bool wrap;
        float boxHeight;
        bool fits;
    };
    // "Herausforderung": 15 glyphs, 345 wide at 46, 240 at 32, in a 300 box.
    const Case cases[] = {
        {false, 0, false, 60, false}, {true, 32, false, 60, true},
        {true, 44, false, 60, false}, {false, 0, true, 120, true},  // wrapped onto two lines of 55
        {false, 0, true, 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.bestFit << " " << c.minSize << " " << c.wrap << " " << c.boxHeight);
        uitest::UiScene ui;
        const std::string text = c.wrap ? "Heraus forderung" : "Herausforderung";
        Build(ui.canvas->Owner(),
              Box("label").Size({300, c.boxHeight}).Label(text, 46).Tune<Text>([&c](Text& t) {
                  t.BestFit = c.bestFit;
                  t.MinFontSize = c.minSize;
                  t.Wrap = c.wrap;
              }));
        const auto problems = Check(ui);
        EXPECT_EQ(problems.empty(), c.fits);
        if (!problems.empty()) {
            EXPECT_EQ(problems[0].Path, "Canvas/label");
        }
    }
}

TEST(ScreenCheck, AWrappedWordWiderThanItsBoxIsAProblemWhereWordsAreSpaced) {
    struct Case {
        std::string language;
        bool fits;
    };
    for (const Case& c : {Case{"ru", false}, Case{"ja", true}}) {
        SCOPED_TRACE(c.language);
        uitest::UiScene ui;
        // "Herausforderung" is 240 wide at 32: it would be cut in a 200 box, however tall.
        Build(ui.canvas->Owner(),
              Box("label").Size({200, 400}).Label("Herausforderung hier", 32).Tune<Text>([](Text& t) {
                  t.Wrap = true;
              }));
        screens::ScreenCheckOptions options;
        options.Language = c.language;
        EXPECT_EQ(screens::CheckScene(ui.scene, metrics, options).empty(), c.fits);
    }
}

TEST(ScreenCheck, SiblingsMayLayerButNotCollide) {
    uitest::UiScene ui;
    // clang-format off
    Build(ui.canvas->Owner(), Box("card").Size({600, 400}).Children(
        Box("panel").Stretch().Image(Color::White()),                                    // behind everything: layering
        Box("shadow").Stretch().At({0, -30}).Graphic<Image>([](Image& i) { i.Blur = 20; }),  // spills: a shadow
        Box("hitArea").Pin(anchor::Left).Size({200, 200}).Image(Color::Clear()),        // see-through
        Box("badge").Pin(anchor::TopRight).At({40, 40}).Size({100, 100}).Image(Color::Black()).With<screens::MayOverlap>(),
        Box("hidden").Pin(anchor::Left).Size({200, 200}).Image(Color::Black()).Active(false),
        // A left-aligned short text leaves the end of its wide box free for the icon.
        Box("caption").Pin(anchor::Top).Size({500, 60}).Label("Hi", 40).Tune<Text>([](Text& t) { t.HorizontalAlign = render::HAlign::Left; }),
        Box("icon").Pin(anchor::TopRight).At({-20, 0}).Size({60, 60}).Image(Color::Black())));
    // clang-format on
    EXPECT_TRUE(Check(ui).empty());

    // Two buttons run into each other.
    Build(ui.canvas->Owner()->Find("card"),
          Box("play").Pin(anchor::Bottom).At({-100, 20}).Size({300, 100}).Image(Color::Black()));
    Build(ui.canvas->Owner()->Find("card"),
          Box("ad").Pin(anchor::Bottom).At({60, 20}).Size({100, 100}).Image(Color::Black()));
    const auto problems = Check(ui);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].Path, "Canvas/card");
    EXPECT_EQ(problems[0].What, "\"play\" and \"ad\" overlap by 40 x 100");
}

TEST(ScreenCheck, AWidgetCountsWithEverythingItShowsAndAClipCutsThat) {
    uitest::UiScene ui;
    // A row whose child sticks out below it into the next row, and a clipped list whose rows
    // beyond its window do not show.
    // clang-format off
    Build(ui.canvas->Owner(), Box("page").Size({800, 800}).Children(
        Box("row1").Pin(anchor::Top).Size({800, 100}).Children(
            Box("sticker").Pin(anchor::Bottom).At({0, -60}).Size({100, 100}).Image(Color::Black())),
        Box("row2").Pin(anchor::Top).At({0, -120}).Size({800, 100}).Image(Color::White()),
        Box("footer").Pin(anchor::Bottom).At({0, 260}).Size({800, 100}).Image(Color::White()),
        Box("list").Pin(anchor::Bottom).Size({800, 200}).Clip().Children(
            Box("item").Pin(anchor::Top).At({0, 150}).Size({800, 100}).Image(Color::Black()))));
    // clang-format on
    const auto problems = Check(ui);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].What, "\"row1\" and \"row2\" overlap by 100 x 40");
}

// A control's picture may be small; its hit area may not, nor reach into a neighbour's.
TEST(ScreenCheck, EveryControlTakesFingerSizedTapsOfItsOwn) {
    const float saved = Selectable::MinimumTarget;
    struct Case {
        float bar;         // what the controls are given
        float gap;         // between the two icons' edges
        const char* what;  // the problem, or "" for none
    };
    const Case cases[] = {
        {0, 80, "hit area 96 x 96 is below 144 x 144"},
        {144, 80, ""},
        {144, 20, "hit areas of \"a\" and \"b\" overlap by 28 x 144"},
    };
    for (const Case& c : cases) {
        Selectable::MinimumTarget = c.bar;
        uitest::UiScene ui;
        // clang-format off
        Build(ui.canvas->Owner(), Box("bar").Size({800, 300}).Children(
            Box("a").At({-(48 + c.gap / 2), 0}).Size({96, 96}).Image(Color::Black()).Button(),
            Box("b").At({48 + c.gap / 2, 0}).Size({96, 96}).Image(Color::Black()).Button(),
            // A card that is a button holding one is layering.
            Box("card").At({0, -220}).Size({400, 200}).Image(Color::White()).Button().Children(
                Box("inner").Size({200, 150}).Image(Color::Black()).Button())));
        // clang-format on
        screens::ScreenCheckOptions options;
        options.MinTarget = 144;
        const auto problems = screens::CheckScene(ui.scene, metrics, options);
        std::vector<std::string> whats;
        for (const auto& p : problems) whats.push_back(p.What);
        if (*c.what == 0) {
            EXPECT_TRUE(problems.empty()) << c.bar << " " << c.gap << ": " << (whats.empty() ? "" : whats[0]);
        } else {
            ASSERT_FALSE(problems.empty()) << c.what;
            EXPECT_EQ(whats[0], c.what);
        }
        if (c.bar > 0 && c.gap >= 48) {
            // The tap lands beside the picture and still presses it.
            const Vec2 beside{540 - (48 + c.gap / 2) - 48 - 20, 960};  // canvas centre at (540, 960)
            EXPECT_EQ(ui.events.RaycastUI(beside), ui.canvas->Owner()->Find("bar/a"));
        }
    }
    Selectable::MinimumTarget = saved;
}

}  // namespace
