#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/TextLayout.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroups.h"
#include "engine/ui/RenderCollector.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/EngineRig.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Window pixels are canvas units at the reference size; the canvas centre is (540, 960).
Rect ScreenRectOf(GameObject* o) {
    return o->GetComponent<RectTransform>()->ScreenRect();
}

Widget Tile(const char* name, Vec2 size) {
    return Box(name).Size(size).Image(Color::White());
}

}  // namespace

TEST(LayoutGroups, ColumnRowAndGridPlaceTheirActiveChildren) {
    uitest::UiScene ui;
    Ref<GameObject> column, row, grid, hidden;
    // clang-format off
    Build(ui.canvas->Owner(), Box("Screen").Stretch().Children(
        // 400 x 600 at the canvas centre: its top-left corner is (340, 660) on screen.
        Box("Column").Size({400, 600}).Bind(column).With<VerticalLayoutGroup>([](VerticalLayoutGroup& g) {
            g.padding = {10, 10, 20, 0};
            g.Spacing = 5;
            g.ChildAlignment = {0.5f, 1};
        }).Children(
            Tile("a", {100, 50}),
            Tile("b", {200, 60}),
            Tile("hidden", {50, 50}).Active(false).Bind(hidden),
            Tile("c", {50, 40}),
            Tile("badge", {30, 30}).With<LayoutElement>([](LayoutElement& e) { e.IgnoreLayout = true; })),
        Box("Row").Pin(anchor::Top).Size({600, 100}).Bind(row).With<HorizontalLayoutGroup>([](HorizontalLayoutGroup& g) {
            g.Spacing = 10;
            g.ChildAlignment = {1, 0.5f};  // right, middle
        }).Children(
            Tile("x", {100, 40}),
            Tile("y", {100, 80})),
        Box("Tiles").Pin(anchor::BottomLeft).Size({900, 10}).Bind(grid).With<GridLayoutGroup>([](GridLayoutGroup& g) {
            g.CellSize = {200, 200};
            g.Spacing = {20, 30};
            g.ResizeToContent = true;
        }).AddChildren(std::vector<Widget>(12, Tile("tile", {1, 1})))));
    // clang-format on
    ui.Frame({});

    Rect a = ScreenRectOf(column->Find("a")), b = ScreenRectOf(column->Find("b"));
    Rect c = ScreenRectOf(column->Find("c"));
    EXPECT_FLOAT_EQ(a.y, 660 + 20);
    EXPECT_FLOAT_EQ(a.x + a.w * 0.5f, 540);  // centred across the column
    EXPECT_FLOAT_EQ(b.y, a.y + 50 + 5);
    EXPECT_FLOAT_EQ(c.y, b.y + 60 + 5) << "the inactive child takes no room";
    EXPECT_EQ(column->Find("badge")->GetComponent<RectTransform>()->AnchoredPosition(), (Vec2{0, 0}));
    EXPECT_FLOAT_EQ(column->GetComponent<VerticalLayoutGroup>()->ContentSize().y, 20 + 50 + 5 + 60 + 5 + 40);

    // The row's block sits at its right end, each child in the middle of the height.
    Rect x = ScreenRectOf(row->Find("x")), y = ScreenRectOf(row->Find("y"));
    EXPECT_FLOAT_EQ(y.x + y.w, 540 + 300);
    EXPECT_FLOAT_EQ(x.x + x.w + 10, y.x);
    EXPECT_FLOAT_EQ(x.y + x.h * 0.5f, 50);

    // 900 wide holds four 200 cells with 20 between; twelve tiles make three rows.
    GameObject* tiles = grid.Get();
    EXPECT_FLOAT_EQ(tiles->GetComponent<RectTransform>()->Size().y, 3 * 200 + 2 * 30);
    Rect t0 = ScreenRectOf(tiles->Child(0)), t5 = ScreenRectOf(tiles->Child(5));
    EXPECT_FLOAT_EQ(t5.x - t0.x, 220);
    EXPECT_FLOAT_EQ(t5.y - t0.y, 230);
    EXPECT_FLOAT_EQ(t0.w, 200);
    EXPECT_FLOAT_EQ(t0.y, 1920 - 660);  // the grid grew up from the bottom edge

    // Layout follows: a child shown again and a cross size controlled by the group.
    hidden->SetActive(true);
    column->GetComponent<VerticalLayoutGroup>()->ControlCrossSize = true;
    ui.Frame({});
    EXPECT_FLOAT_EQ(ScreenRectOf(column->Find("c")).y, ScreenRectOf(hidden.Get()).y + 50 + 5);
    EXPECT_FLOAT_EQ(ScreenRectOf(column->Find("b")).w, 380);
}

TEST(BestFit, TheLargestSizeThatFitsDownToTheMinimum) {
    render::FixedTextMetrics metrics(0.5f);  // ten letters are 5 font sizes wide
    struct Case {
        const char* name;
        Vec2 box;
        bool wrap;
        float min;
        float expected;
    } cases[] = {
        {"fits as it is", {200, 60}, false, 10, 40},
        {"shrinks to the width", {150, 60}, false, 10, 30},
        {"stops at the minimum", {100, 60}, false, 24, 24},
        {"wrapped: two lines must fit the height", {100, 80}, true, 10, 33},
        {"no best fit", {100, 60}, false, 0, 40},
    };
    for (const auto& c : cases) {
        render::StyledText run{"abcdefghij", Color::White(), false};
        render::TextLayoutOptions o;
        o.fontSize = 40;
        o.wrap = c.wrap;
        float got = render::FitFontSize({&run, 1}, o, c.box, c.min, metrics);
        EXPECT_FLOAT_EQ(got, c.expected) << c.name;
    }

    // A label asks for it, and the draw command carries the minimum for the front end.
    uitest::UiScene ui;
    Ref<Text> label;
    Build(ui.canvas->Owner(), Box("Title").Size({150, 60}).Label("abcdefghij", 40).Bind(label));
    label->BestFit = true;
    label->MinFontSize = 20;
    EXPECT_FLOAT_EQ(label->ShownFontSize(metrics), 30);
    render::RenderCollector collector;
    render::DrawList list;
    list.Width = 1080;
    list.Height = 1920;
    collector.Collect(ui.scene, list);
    const render::TextCmd* cmd = nullptr;
    for (const auto& item : list.Items())
        if (item.kind == render::Kind::Text) cmd = &list.Text(item.index);
    ASSERT_NE(cmd, nullptr);
    EXPECT_FLOAT_EQ(cmd->minFontSize, 20);
}

TEST(RectClip, SubtreeIsDrawnAndHitOnlyInsideThePanel) {
    uitest::UiScene ui;
    int clicks = 0;
    // clang-format off
    Build(ui.canvas->Owner(), Box("Panel").Size({400, 200}).Clip().Image(Color::Black()).Children(
        // Twice the panel's width: its right half hangs outside.
        Box("Wide").Pin(anchor::Left).Size({800, 100}).Image(Color::White()).Button().OnClick([&] { ++clicks; })));
    // clang-format on
    ui.Tap({540 + 100, 960});
    EXPECT_EQ(clicks, 1);
    ui.Tap({540 + 300, 960});  // on the wide box, but outside the panel
    EXPECT_EQ(clicks, 1);

    render::RenderCollector collector;
    render::DrawList list;
    collector.Collect(ui.scene, list);
    std::vector<render::Kind> kinds;
    for (const auto& item : list.Items()) kinds.push_back(item.kind);
    using render::Kind;
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Clip, Kind::Shape, Kind::Shape, Kind::Clip}));
    const auto& push = list.Clip(list.Items()[0].index);
    EXPECT_FALSE(push.pop);
    EXPECT_FLOAT_EQ(push.rect.x, 340);
    EXPECT_FLOAT_EQ(push.rect.w, 400);
    EXPECT_TRUE(list.Clip(list.Items()[3].index).pop);
}

namespace {
// A column that counts how often it is laid out.
struct CountedColumn : VerticalLayoutGroup {
    int* arranged = nullptr;
    Vec2 Arrange(Vec2 inner) override {
        ++*arranged;
        return VerticalLayoutGroup::Arrange(inner);
    }
};
}  // namespace

// The window's frame as the front end runs it: input, the step, the draw list.
struct FrameRig {
    testsupport::EngineRig rig;
    EventSystem events{rig.scene};
    render::RenderCollector collector;
    render::DrawList list;
    input::InputQueue queue;
    int arranged = 0;
    int clicks = 0;
    GameObject* panel = nullptr;
    int panelClicks = 0;

    FrameRig() {
        collector.LayoutFirst = false;  // the step has just laid it out
        events.LayoutEveryFrame = false;
        list.Width = 1080;
        list.Height = 1920;
        rig.engine.SetWindowSize(1080, 1920);
        rig.engine.Hook.Input = [this] {
            events.SetWindowSize(list.Width, list.Height);
            events.Process(queue);
            queue.events.clear();
        };
        rig.engine.Hook.Render = [this] { collector.Collect(rig.scene, list); };
        auto* canvas = rig.scene.Create("Canvas")->AddComponent<Canvas>();
        auto* column = rig.scene.Create("Column", canvas->Owner());
        column->AddComponent<RectTransform>()->SetSizeDelta({400, 600});
        column->AddComponent<CountedColumn>()->arranged = &arranged;
        auto* button = rig.scene.Create("Button", column);
        button->AddComponent<RectTransform>()->SetSizeDelta({400, 100});
        button->AddComponent<Image>();
        button->AddComponent<Button>()->onClick.AddListener([this] { ++clicks; });
        // A hidden panel whose column has never been arranged: its button sits at the
        // column's top (y 710 on screen) only once it is laid out, at the centre before.
        panel = rig.scene.Create("Panel", canvas->Owner());
        panel->AddComponent<RectTransform>()->SetSizeDelta({400, 600});
        panel->AddComponent<VerticalLayoutGroup>();
        auto* inner = rig.scene.Create("PanelButton", panel);
        inner->AddComponent<RectTransform>()->SetSizeDelta({400, 100});
        inner->AddComponent<Image>();
        inner->AddComponent<Button>()->onClick.AddListener([this] { ++panelClicks; });
        panel->SetActive(false);
        Step();
        arranged = 0;
    }
    void Step() { rig.engine.Step(1.0 / 60); }
    void Tap(Vec2 at) {
        queue.Push(input::PointerEvent{0, input::PointerPhase::Down, at});
        queue.Push(input::PointerEvent{0, input::PointerPhase::Up, at});
    }
};
const Vec2 kTop{540, 960 - 250};

TEST(Layout, TheUiIsLaidOutOnceAFrameAndAgainOnlyWhereTheTreeChanged) {
    struct Case {
        const char* name;
        std::function<void(FrameRig&)> before;
        int layouts;
    };
    const std::vector<Case> cases = {
        {"a frame without input", [](FrameRig&) {}, 1},
        {"a frame with a tap", [](FrameRig& f) { f.Tap(kTop); }, 1},
        {"a press and a drag",
         [](FrameRig& f) {
             f.queue.Push(input::PointerEvent{0, input::PointerPhase::Down, kTop});
             f.queue.Push(input::PointerEvent{0, input::PointerPhase::Move, kTop + Vec2{0, 40}});
         },
         1},
        {"a resized window", [](FrameRig& f) { f.list.Width = 1440; }, 2},
        {"a panel shown between frames", [](FrameRig& f) { f.panel->SetActive(true); }, 2},
    };
    for (const auto& c : cases) {
        FrameRig f;
        c.before(f);
        f.Step();
        EXPECT_EQ(f.arranged, c.layouts) << c.name;
    }
    FrameRig f;
    f.Tap(kTop);
    f.Step();
    EXPECT_EQ(f.clicks, 1) << "the column moved by the step before is where the tap finds it";
    EXPECT_GT(f.list.Items().size(), 0u);
}

TEST(Layout, ATapFindsWhatTheTapBeforeItInTheSameFrameOpened) {
    FrameRig f;
    // The first tap opens the panel over the column; the second, in the same frame, lands on
    // the panel's button where its column puts it.
    f.rig.scene.FindByName("Button")->GetComponent<Button>()->onClick.AddListener(
        [&f] { f.panel->SetActive(true); });
    f.Tap(kTop);
    f.Tap(kTop);
    f.Step();
    EXPECT_EQ(f.clicks, 1);
    EXPECT_EQ(f.panelClicks, 1);
}
