#include "engine/ui/FocusNavigation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;
using engine::input::Key;
using engine::input::KeyEvent;

namespace {

input::KeyEvent Press(Key key, bool shift = false) {
    input::KeyEvent k{key};
    k.shift = shift;
    return k;
}

}  // namespace

// A 3 x 3 grid in window pixels (y down) with the middle of the bottom row missing:
//   0 1 2
//   3 4 5
//   6 . 7
TEST(FocusNavigation, ArrowsGoToTheNearestPointThatWayAndWrapAtTheEdges) {
    const std::vector<Vec2> p{{0, 0},     {100, 0},   {200, 0}, {0, 100},
                              {100, 100}, {200, 100}, {0, 200}, {200, 200}};
    struct Case {
        int from;
        Vec2 dir;
        int to;
        const char* why;
    };
    const Case cases[] = {
        {4, {1, 0}, 5, "straight right"},
        {4, {0, -1}, 1, "straight up"},
        {3, {1, 0}, 4, "the row before a closer diagonal"},
        {5, {1, 0}, 6, "right at the end of a row: the start of the next, as text reads"},
        {7, {1, 0}, 0, "right at the last point: the first"},
        {0, {-1, 0}, 7, "left walks the same way back: from the first to the last"},
        {4, {0, 1}, 6, "down where the column has a gap: the nearest within 45 degrees"},
        {7, {0, 1}, 0, "down at the end of the last column: the top of the first"},
        {1, {0, -1}, 6, "up at the top of a column: the bottom of the one before"},
    };
    for (const Case& c : cases) EXPECT_EQ(NearestInDirection(p, c.from, c.dir, 10), c.to) << c.why;
    // Right alone reaches every point, once each, in reading order.
    std::vector<int> walk{0};
    for (size_t i = 1; i < p.size(); ++i) walk.push_back(NearestInDirection(p, walk.back(), {1, 0}, 10));
    EXPECT_EQ(walk, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    const std::vector<Vec2> one{{5, 5}};
    EXPECT_EQ(NearestInDirection(one, 0, {1, 0}, 10), -1) << "nowhere to go";
}

class ControlFocusTest : public ::testing::Test {
protected:
    uitest::UiScene ui;
    std::vector<std::string> pressed;
    GameObject* root = nullptr;

    Button* AddButton(const std::string& name, Vec2 at, Vec2 size = {200, 100}) {
        GameObject* o = ui.Box(name, root, at, size);
        auto* b = o->AddComponent<Button>();
        b->onClick.AddListener([this, name] { pressed.push_back(name); });
        return b;
    }
    void SetUp() override { root = ui.Box("dialog", nullptr, {0, 0}, {1000, 1000}, false); }
    void Frame() { ui.Frame({}); }
};

// A dialog: a close button top right, two choices in a row, the main action under them (drawn
// first in the tree, so reading order is not tree order), a disabled and a hidden button.
TEST_F(ControlFocusTest, ReadingOrderTabArrowsAndEnterPressOnlyWhatATapCould) {
    Button* main = AddButton("main", {0, -300}, {600, 140});
    AddButton("close", {400, 400}, {100, 100});
    AddButton("left", {-250, 0});
    AddButton("right", {250, 0});
    AddButton("off", {0, 200})->Interactable = false;
    AddButton("hidden", {0, 250})->Owner()->SetActive(false);
    auto* toggle = ui.Box("toggle", root, {0, -450}, {120, 60})->AddComponent<Toggle>();
    Frame();

    std::vector<std::string> order;
    for (Selectable* s : FocusableControls(root)) order.push_back(s->Owner()->Name());
    EXPECT_EQ(order, (std::vector<std::string>{"close", "left", "right", "main", "toggle"}));

    ControlFocus focus;
    focus.SetScope(root, main);
    EXPECT_EQ(focus.Focused(), main) << "starts on the main action";
    auto name = [&] { return focus.Focused()->Owner()->Name(); };
    struct Step {
        KeyEvent key;
        const char* expect;
    };
    // clang-format off
    const Step steps[] = {
        {Press(Key::Tab), "toggle"},
        {Press(Key::Tab), "close"},  // wraps
        {Press(Key::Tab, true), "toggle"},
        {Press(Key::Tab, true), "main"},
        {Press(Key::Up), "right"},
        {Press(Key::Left), "left"},
        {Press(Key::Left), "close"},  // the start of a row: back to the end of the row above
        {Press(Key::Right), "left"},
        {Press(Key::Right), "right"},
        {Press(Key::Right), "main"},  // the end of a row: the start of the next
        {Press(Key::Down), "toggle"},
        {Press(Key::Up), "main"},
    };
    // clang-format on
    for (const Step& s : steps) {
        EXPECT_TRUE(focus.HandleKey(s.key));
        EXPECT_EQ(name(), s.expect) << "key " << static_cast<int>(s.key.key);
    }
    EXPECT_TRUE(pressed.empty()) << "moving presses nothing";
    focus.HandleKey(Press(Key::Enter));
    focus.HandleKey(Press(Key::Space));
    EXPECT_EQ(pressed, (std::vector<std::string>{"main", "main"}));
    KeyEvent up = Press(Key::Enter);
    up.down = false;
    EXPECT_FALSE(focus.HandleKey(up)) << "a release presses nothing";

    // The toggle flips as a tap flips it.
    focus.SetScope(root, toggle);
    const bool was = toggle->IsOn();
    focus.HandleKey(Press(Key::Enter));
    EXPECT_NE(toggle->IsOn(), was);

    // The focused control going away hands the focus on instead of pressing a hidden one.
    focus.SetScope(root, main);
    main->Interactable = false;
    pressed.clear();
    focus.HandleKey(Press(Key::Enter));
    EXPECT_EQ(pressed, std::vector<std::string>{"close"});
}

TEST_F(ControlFocusTest, TheRingOutlinesTheFocusedBoxWithoutCoveringIt) {
    Button* b = AddButton("only", {0, 0}, {300, 120});
    FocusRing* ring = FocusRing::Create(ui.scene);
    Frame();
    EXPECT_FALSE(ring->Visible());
    ControlFocus focus;
    focus.SetScope(root, b);
    ring->ShowBox(*focus.FocusedScreenRect());
    Frame();
    ASSERT_TRUE(ring->Visible());
    const Rect box = b->Owner()->GetComponent<RectTransform>()->ScreenRect();
    const Rect outer = ring->ScreenBox();
    const float inset = FocusRing::Gap;  // canvas unit == pixel at the reference size
    EXPECT_NEAR(outer.x, box.x - inset - FocusRing::DarkWidth, 0.5f);
    EXPECT_NEAR(outer.w, box.w + 2 * (inset + FocusRing::DarkWidth), 0.5f);
    // Both strokes are outlines (nothing filled over the button), the dark one outermost.
    std::vector<Image*> images;
    for (GameObject* child : ring->Owner()->Children().front()->Children())
        images.push_back(child->GetComponent<Image>());
    ASSERT_EQ(images.size(), 2u);
    for (Image* i : images) EXPECT_GT(i->Outline, 0);
    EXPECT_EQ(images[0]->color, FocusRing::Dark);
    EXPECT_EQ(images[1]->color, FocusRing::Light);
    EXPECT_EQ(ui.events.RaycastUI({outer.x + 2, outer.y + outer.h / 2}), nullptr) << "takes no pointers";
    ring->Hide();
    EXPECT_FALSE(ring->Visible());
}

// Controller buttons and the stick reach game code as the keys they stand for.
TEST(PadInput, ButtonsAndTheStickArriveAsKeysWithAStickThatDoesNotChatter) {
    uitest::UiScene ui;
    using input::PadAxis;
    using input::PadButton;
    struct Case {
        PadButton button;
        Key key;
        char character;
    };
    const Case cases[] = {
        {PadButton::A, Key::Enter, 0},
        {PadButton::B, Key::Back, 0},
        {PadButton::DpadLeft, Key::Left, 0},
        {PadButton::DpadDown, Key::Down, 0},
        {PadButton::Y, Key::Shift, 0},
        {PadButton::X, Key::F1, 0},
        {PadButton::Back, Key::Tab, 0},
        {PadButton::LeftShoulder, Key::Letter, 'o'},
        {PadButton::RightShoulder, Key::Letter, 'i'},
    };
    for (const Case& c : cases) {
        input::InputQueue q;
        q.Push(input::PadButtonEvent{c.button, true});
        q.Push(input::PadButtonEvent{c.button, false});
        ui.events.Process(q);
        const auto keys = ui.events.FrameKeys();
        ASSERT_EQ(keys.size(), 2u);
        EXPECT_EQ(keys[0].key, c.key);
        EXPECT_EQ(keys[0].character, c.character);
        EXPECT_TRUE(keys[0].down && keys[0].fromPad);
        EXPECT_FALSE(keys[1].down);
    }

    // The stick: past 0.5 an arrow goes down; wobbling between 0.3 and 0.5 sends nothing more;
    // below 0.3 it comes up; straight across to the other side is an up then a down.
    auto axis = [&](PadAxis a, float v) {
        input::InputQueue q;
        q.Push(input::PadAxisEvent{a, v});
        ui.events.Process(q);
        std::string out;
        for (const auto& k : ui.events.FrameKeys())
            out += std::string(k.down ? "+" : "-") + (k.key == Key::Left    ? "L"
                                                      : k.key == Key::Right ? "R"
                                                      : k.key == Key::Up    ? "U"
                                                      : k.key == Key::Down  ? "D"
                                                                            : "?");
        return out;
    };
    EXPECT_EQ(axis(PadAxis::LeftX, 0.4f), "");
    EXPECT_EQ(axis(PadAxis::LeftX, 0.6f), "+R");
    EXPECT_EQ(axis(PadAxis::LeftX, 0.35f), "");
    EXPECT_EQ(axis(PadAxis::LeftX, 0.7f), "");
    EXPECT_EQ(axis(PadAxis::LeftX, 0.1f), "-R");
    EXPECT_EQ(axis(PadAxis::LeftY, -0.9f), "+U");
    EXPECT_EQ(axis(PadAxis::LeftY, 0.9f), "-U+D");
}
