#include "engine/ui/ScrollList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroups.h"
#include "engine/ui/RenderCollector.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;
using engine::input::PointerPhase;

namespace {

// A 400 x 300 list at the canvas centre (screen y 810 to 1110) of ten 100-tall rows.
struct List {
    uitest::UiScene ui;
    Ref<ScrollList> list;
    std::vector<int> clicks = std::vector<int>(10, 0);
    List() {
        std::vector<Widget> rows;
        for (int i = 0; i < 10; ++i)
            rows.push_back(Box("Row " + std::to_string(i))
                               .Size({400, 100})
                               .Image(Color::White())
                               .Button()
                               .OnClick([this, i] { ++clicks[static_cast<size_t>(i)]; }));
        // clang-format off
        Build(ui.canvas->Owner(), Box("List").Size({400, 300}).Image(Color::Black()).Clip().With<ScrollList>().Bind(list).Children(
            Box("Content").With<VerticalLayoutGroup>([](VerticalLayoutGroup& g) { g.ResizeToContent = true; })
                .AddChildren(std::move(rows))));
        // clang-format on
        ui.Frame({});
    }
    // A finger moving by dy screen pixels in steps, one frame of dt each.
    void Drag(Vec2 from, float dy, int steps, double dt, bool lift = true) {
        ui.Step(dt, Queue(PointerPhase::Down, from));
        for (int i = 1; i <= steps; ++i)
            ui.Step(dt, Queue(PointerPhase::Move, {from.x, from.y + dy * i / steps}));
        if (lift) ui.Step(dt, Queue(PointerPhase::Up, {from.x, from.y + dy}));
    }
    static input::InputQueue Queue(PointerPhase phase, Vec2 at) {
        input::InputQueue q;
        q.Push(input::PointerEvent{0, phase, at});
        return q;
    }
    void Wheel(Vec2 at, float delta) {
        input::InputQueue q;
        q.Push(input::WheelEvent{at, delta});
        ui.Frame(q);
    }
};

struct WheelSpy : Component, IScrollHandler {
    float Total = 0;
    void OnScroll(PointerEventData& e) override { Total += e.ScrollDelta; }
};

}  // namespace

TEST(ScrollList, DragAndWheelScrollWithinTheEndsAndADragIsNoClick) {
    List l;
    EXPECT_FLOAT_EQ(l.list->MaxOffset(), 1000 - 300);
    l.ui.Tap({540, 860});  // row 0
    EXPECT_EQ(l.clicks[0], 1);

    // Slowly up by 150 from row 1: the content follows the finger, the row is not clicked.
    l.Drag({540, 960}, -150, 5, 0.2);
    EXPECT_FLOAT_EQ(l.list->Offset(), 150);
    EXPECT_EQ(l.clicks[1], 0);
    EXPECT_FALSE(l.list->IsCoasting()) << "a slow drag does not fling";
    l.ui.Tap({540, 830});  // now row 1 sits under the top of the list
    EXPECT_EQ(l.clicks[1], 1);

    l.Wheel({540, 960}, -2);  // towards the user: further down the list
    EXPECT_FLOAT_EQ(l.list->Offset(), 150 + 240);
    l.Wheel({540, 960}, 10);
    EXPECT_FLOAT_EQ(l.list->Offset(), 0);
    l.Drag({540, 1100}, -2000, 10, 0.2);
    EXPECT_FLOAT_EQ(l.list->Offset(), 700);
}

TEST(ScrollList, AFlingCoastsSlowerAndSlowerAndStops) {
    List l;
    l.Drag({540, 1100}, -200, 4, 1.0 / 60);  // 200 px in a fifteenth of a second
    ASSERT_TRUE(l.list->IsCoasting());
    float released = l.list->Offset(), speed = l.list->Velocity();
    EXPECT_GT(speed, 1000);
    l.ui.Step(0.1);
    float first = l.list->Offset() - released;
    EXPECT_GT(first, 0);
    l.ui.Step(0.1);
    float second = l.list->Offset() - released - first;
    EXPECT_GT(second, 0);
    EXPECT_LT(second, first);
    for (int i = 0; i < 300 && l.list->IsCoasting(); ++i) l.ui.Step(1.0 / 60);
    EXPECT_FALSE(l.list->IsCoasting());
    float stopped = l.list->Offset();
    EXPECT_LE(stopped, 700);
    l.ui.Step(0.5);
    EXPECT_EQ(l.list->Offset(), stopped);

    // A finger on a coasting list holds it.
    l.list->SetOffset(0);
    l.Drag({540, 1100}, -200, 4, 1.0 / 60);
    ASSERT_TRUE(l.list->IsCoasting());
    l.ui.Step(1.0 / 60, List::Queue(PointerPhase::Down, {540, 960}));
    EXPECT_FALSE(l.list->IsCoasting());
}

TEST(ScrollList, RowsScrolledOutAreNotHitAndTheWheelReachesTheBoardBelow) {
    List l;
    auto* board = l.ui.scene.Create("board");
    auto* spy = board->AddComponent<WheelSpy>();
    l.ui.events.SetFallbackTarget(board);
    l.list->SetOffset(300);  // rows 0-2 are above the list now, row 0 at screen y 460 to 560
    l.ui.Tap({540, 510});
    EXPECT_EQ(l.clicks[0], 0);
    l.Wheel({540, 300}, 1.5f);  // above the list: nothing of the UI there
    EXPECT_FLOAT_EQ(spy->Total, 1.5f);
    l.Wheel({540, 960}, 1);  // over the list: the list takes it
    EXPECT_FLOAT_EQ(spy->Total, 1.5f);
    EXPECT_FLOAT_EQ(l.list->Offset(), 180);
}

TEST(ScrollList, OnlyRowsInViewAreDrawnAndLaidOutInside) {
    // Each row has a tag anchored to its right edge, laid out only while the row shows.
    List l;
    for (int i = 0; i < 10; ++i) {
        auto* tag = l.ui.scene.Create("Tag", l.ui.scene.FindByName("Row " + std::to_string(i)));
        auto* rt = tag->AddComponent<RectTransform>();
        rt->SetAnchors({1, 0.5f}, {1, 0.5f});
        rt->SetSizeDelta({40, 40});
        tag->AddComponent<Image>();
    }
    // Content rows start at screen y 810 - offset, 100 each; the list shows 810 to 1110.
    const struct {
        float offset;
        int firstRow, lastRow;
    } cases[] = {{0, 0, 2}, {150, 1, 4}, {700, 7, 9}};
    for (const auto& c : cases) {
        l.list->SetOffset(c.offset);
        render::RenderCollector collector;
        render::DrawList list;
        list.Width = 1080;
        list.Height = 1920;
        collector.Collect(l.ui.scene, list);
        int shapes = 0;
        for (const auto& item : list.Items()) shapes += item.kind == render::Kind::Shape;
        const int rows = c.lastRow - c.firstRow + 1;
        EXPECT_EQ(shapes, 1 + 2 * rows)
            << "the list, and a row and its tag for each row in view at " << c.offset;
        auto* tag = l.ui.scene.FindByName("Row " + std::to_string(c.lastRow))->Find("Tag");
        EXPECT_FLOAT_EQ(tag->GetComponent<RectTransform>()->ScreenCenter().x, 540 + 200) << c.offset;
    }
}
