/*
 * Sends taps and single pointer phases at window positions through the UI event system and checks
 * which objects hear of them. Most tests build boxes in a UiScene, attach a component that records
 * or counts events, drive the pointer through the fixture and compare the result. Offsets from the
 * canvas centre are turned into window pixels first, so the expected hits hold at the 1080 x 1920
 * reference size. The last two tests add a camera: one for hits on world objects, the other for
 * the corners of a canvas tied to that camera.
 */
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;
using engine::input::PointerPhase;

namespace {

// Records every pointer event it gets as "name:event".
struct Spy : Component,
             IPointerDownHandler,
             IPointerUpHandler,
             IPointerClickHandler,
             IBeginDragHandler,
             IDragHandler,
             IEndDragHandler {
    // Not owned. The tests declare the vector before the UiScene, so it outlives the scene and the
    // spies in it.
    std::vector<std::string>* Log;
    explicit Spy(std::vector<std::string>* log) : Log(log) {}
    // Several spies can share one log, so the owner's name goes first and the order of events
    // between objects can be checked as well.
    void Note(const char* e) { Log->push_back(Owner()->Name() + ":" + e); }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnBeginDrag(PointerEventData&) override { Note("begindrag"); }
    void OnDrag(PointerEventData&) override { Note("drag"); }
    void OnEndDrag(PointerEventData&) override { Note("enddrag"); }
};

// Implements no down or up handler, so a click counted here shows that a press is tracked even on
// an object that handles clicks alone.
struct ClickOnly : Component, IPointerClickHandler {
    int Clicks = 0;
    void OnPointerClick(PointerEventData&) override { ++Clicks; }
};

// Reference size window: canvas unit == pixel, canvas centre at (540, 960), y flipped.
Vec2 Screen(float x, float y) {
    // Screen(0, 400) is (540, 560): a positive y lies above the centre, while window y grows
    // downwards.
    return {540 + x, 960 - y};
}

}  // namespace

TEST(EventSystem, TopmostTargetGetsTheEventAndItBubblesToTheNearestHandler) {
    std::vector<std::string> log;
    uitest::UiScene ui;
    auto* panel = ui.Box("panel", nullptr, {0, 0}, {600, 600});
    panel->AddComponent<Spy>(&log);
    // The icon has no handler: its events go up to the panel. The later sibling draws on top.
    ui.Box("icon", panel, {0, 0}, {100, 100});
    // Spans x 150 to 250, inside the panel's -300 to 300, so a tap at x 200 is over both.
    auto* top = ui.Box("top", nullptr, {200, 0}, {100, 100});
    top->AddComponent<Spy>(&log);

    ui.Tap(Screen(0, 0));
    EXPECT_EQ(log, (std::vector<std::string>{"panel:down", "panel:up", "panel:click"}));
    log.clear();
    ui.Tap(Screen(200, 0));  // over both the panel and "top": only the top one hears it
    EXPECT_EQ(log, (std::vector<std::string>{"top:down", "top:up", "top:click"}));
    log.clear();
    ui.Tap(Screen(400, 0));  // outside everything
    EXPECT_TRUE(log.empty());
}

TEST(EventSystem, NonInteractableButtonSwallowsRaycastOffPassesInactiveGetsNothing) {
    uitest::UiScene ui;
    auto* under = ui.Box("under", nullptr, {0, 0}, {800, 800});
    auto* underHandler = under->AddComponent<ClickOnly>();

    // Created after "under" and centred on it, so it is drawn on top and the same tap position can
    // reach either one.
    auto* buttonObj = ui.Box("button", nullptr, {0, 0}, {200, 200});
    auto* button = buttonObj->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    ui.Tap(Screen(0, 0));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(underHandler->Clicks, 0);

    // The box remains a raycast target, so the tap still ends here rather than falling through to
    // "under".
    button->Interactable = false;
    ui.Tap(Screen(0, 0));
    EXPECT_EQ(clicks, 1) << "a disabled button does nothing";
    EXPECT_EQ(underHandler->Clicks, 0) << "and still blocks what is under it";

    // The same through a canvas group.
    button->Interactable = true;
    // The button itself is interactable again, so the group alone must be what stops the click.
    buttonObj->AddComponent<CanvasGroup>()->Interactable = false;
    ui.Tap(Screen(0, 0));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(underHandler->Clicks, 0);

    // The raycast hits the image. With that off the tap passes, though the button and its group
    // are still there.
    buttonObj->GetComponent<Image>()->RaycastTarget = false;
    ui.Tap(Screen(0, 0));
    EXPECT_EQ(underHandler->Clicks, 1) << "raycast off lets the click through";

    // Restores the image first, so that the group's BlocksRaycasts is the one thing left to let
    // the tap through.
    buttonObj->GetComponent<Image>()->RaycastTarget = true;
    buttonObj->GetComponent<CanvasGroup>()->BlocksRaycasts = false;
    ui.Tap(Screen(0, 0));
    EXPECT_EQ(underHandler->Clicks, 2) << "a group that does not block lets it through";

    // The button above still lets taps through, so a count that stays at 2 comes from "under"
    // being inactive.
    under->SetActive(false);
    ui.Tap(Screen(0, 0));
    EXPECT_EQ(underHandler->Clicks, 2) << "an inactive object gets nothing";
}

TEST(EventSystem, ObjectDeactivatedWhilePressedGetsNoUpOrClick) {
    std::vector<std::string> log;
    uitest::UiScene ui;
    auto* box = ui.Box("box", nullptr, {0, 0}, {200, 200});
    box->AddComponent<Spy>(&log);
    // Down and up are sent separately, so that the object can go away while the pointer is held.
    ui.Pointer(PointerPhase::Down, Screen(0, 0));
    box->SetActive(false);
    ui.Pointer(PointerPhase::Up, Screen(0, 0));
    EXPECT_EQ(log, (std::vector<std::string>{"box:down"}));
    // The touch must be dropped even though nobody receives the up, or a stale pointer would stay
    // in the count.
    EXPECT_EQ(ui.events.TouchCount(), 0u);
}

TEST(EventSystem, AClickNeedsThePressAndTheReleaseOnTheSameObject) {
    uitest::UiScene ui;
    auto* left = ui.Box("left", nullptr, {-200, 0}, {200, 200});
    auto* right = ui.Box("right", nullptr, {200, 0}, {200, 200});
    ui.Box("label", left, {0, 0}, {50, 50});  // no handler: its release counts for "left"
    auto* leftClicks = left->AddComponent<ClickOnly>();
    auto* rightClicks = right->AddComponent<ClickOnly>();
    // The left and right fields are the clicks expected on each box after one press and release.
    const struct {
        const char* what;
        Vec2 press, release;
        int left, right;
    } cases[] = {
        {"pressed on one, released on the other", Screen(-200, 0), Screen(200, 0), 0, 0},
        {"the other way round", Screen(200, 0), Screen(-200, 0), 0, 0},
        {"pressed on one, released on nothing", Screen(-200, 0), Screen(0, 400), 0, 0},
        {"released on a child without a handler of its own", Screen(-250, 50), Screen(-200, 0), 1, 0},
        {"pressed and released on the same one", Screen(200, 0), Screen(210, 0), 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one scene, so the counts start again from zero for each.
        leftClicks->Clicks = rightClicks->Clicks = 0;
        ui.Pointer(PointerPhase::Down, c.press);
        ui.Pointer(PointerPhase::Up, c.release);
        EXPECT_EQ(leftClicks->Clicks, c.left);
        EXPECT_EQ(rightClicks->Clicks, c.right);
    }
}

TEST(EventSystem, DragStartsPastTheThresholdAndAPressElsewhereLosesTheClick) {
    std::vector<std::string> log;
    uitest::UiScene ui;
    // Set here so the distances below do not depend on the default: 9 pixels stays a press, 20
    // becomes a drag.
    ui.events.DragThreshold = 10;
    auto* area = ui.Box("area", nullptr, {0, 0}, {800, 800});
    area->AddComponent<Spy>(&log);

    ui.Pointer(PointerPhase::Down, Screen(0, 0));
    ui.Pointer(PointerPhase::Move, Screen(9, 0));  // under the threshold: no drag yet
    EXPECT_EQ(log, (std::vector<std::string>{"area:down"}));
    // This one move yields both "begindrag" and the first "drag"; the move to 30 yields the
    // second.
    ui.Pointer(PointerPhase::Move, Screen(20, 0));
    ui.Pointer(PointerPhase::Move, Screen(30, 0));
    ui.Pointer(PointerPhase::Up, Screen(30, 0));
    // One object handles press and drag, so the click still comes (callers check distance).
    EXPECT_EQ(log, (std::vector<std::string>{"area:down", "area:begindrag", "area:drag", "area:drag",
                                             "area:up", "area:click", "area:enddrag"}));

    // A button inside a draggable area: dragging hands the press back, no click.
    log.clear();
    auto* buttonObj = ui.Box("button", area, {0, 0}, {100, 100});
    int clicks = 0;
    buttonObj->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    // The button takes this press, which is why the area logs no "down" this time.
    ui.Pointer(PointerPhase::Down, Screen(0, 0));
    ui.Pointer(PointerPhase::Move, Screen(30, 0));
    // Released back over the button, where position alone would allow a click. The drag has
    // already taken the press away from it.
    ui.Pointer(PointerPhase::Up, Screen(0, 0));
    EXPECT_EQ(clicks, 0);
    // The second "drag" comes with the release, which is 30 pixels from the last move. In the
    // first part the release was where the last move ended and added none.
    EXPECT_EQ(log, (std::vector<std::string>{"area:begindrag", "area:drag", "area:drag", "area:enddrag"}));
}

TEST(EventSystem, TwoPointersAreTrackedAndUnclaimedPointersReachTheFallback) {
    std::vector<std::string> log;
    uitest::UiScene ui;
    // Not a UI box, so the raycast does not find it; events come to it as the fallback target.
    auto* board = ui.scene.Create("board");
    board->AddComponent<Spy>(&log);
    ui.events.SetFallbackTarget(board);
    auto* button = ui.Box("button", nullptr, {0, 0}, {100, 100});
    button->AddComponent<Button>();

    // The last argument is the pointer id. Both positions lie outside the button, which covers x
    // 490 to 590 and y 910 to 1010.
    ui.Pointer(PointerPhase::Down, {100, 100}, 0);
    ui.Pointer(PointerPhase::Down, {300, 500}, 1);
    ASSERT_EQ(ui.events.TouchCount(), 2u);
    EXPECT_EQ(ui.events.Touches()[0].PointerId, 0);
    EXPECT_EQ(ui.events.Touches()[1].Position, (Vec2{300, 500}));
    ui.Pointer(PointerPhase::Move, {320, 500}, 1);
    EXPECT_EQ(ui.events.FindTouch(1)->Position, (Vec2{320, 500}));
    ui.Pointer(PointerPhase::Up, {100, 100}, 0);
    ASSERT_EQ(ui.events.TouchCount(), 1u);
    // Pointer 1 has moved up to index 0: an index in Touches() is not a pointer id, so look a
    // pointer up with FindTouch.
    EXPECT_EQ(ui.events.Touches()[0].PointerId, 1);
    // A cancel ends the touch just as an up does.
    ui.Pointer(PointerPhase::Cancel, {320, 500}, 1);
    EXPECT_EQ(ui.events.TouchCount(), 0u);

    log.clear();
    ui.Tap(Screen(0, 0));  // on the button: the board hears nothing
    EXPECT_TRUE(log.empty());
    ui.Tap({100, 100});
    EXPECT_EQ(log, (std::vector<std::string>{"board:down", "board:up", "board:click"}));
}

TEST(EventSystem, SliderFollowsThePointerInItsDirection) {
    uitest::UiScene ui;
    auto* sliderObj = ui.Box("slider", nullptr, {0, 0}, {400, 40});
    auto* fill = ui.Box("fill", sliderObj, {0, 0}, {0, 0}, false)->GetComponent<RectTransform>();
    fill->Stretch();
    auto* slider = sliderObj->AddComponent<Slider>();
    slider->FillRect = fill;
    slider->SetRange(10, 25);
    float reported = 0;
    slider->onValueChanged.AddListener([&](float v) { reported = v; });

    slider->direction = Slider::Direction::LeftToRight;
    // The slider runs from x -200 to 200, so -100 is 100 / 400 = 0.25 along it, and 10 + 0.25 * 15
    // = 13.75.
    ui.Tap(Screen(-100, 0));  // a quarter of the way from the left
    EXPECT_FLOAT_EQ(slider->Value(), 13.75f);
    EXPECT_FLOAT_EQ(reported, 13.75f);

    slider->direction = Slider::Direction::RightToLeft;
    // The same spot measured from the right edge is 0.75, giving 10 + 0.75 * 15 = 21.25. The fill
    // then covers the right three quarters, from anchor 0.25 to 1.
    ui.Tap(Screen(-100, 0));  // now three quarters from the start edge
    EXPECT_FLOAT_EQ(slider->Value(), 21.25f);
    EXPECT_FLOAT_EQ(fill->AnchorMin().x, 0.25f);
    EXPECT_FLOAT_EQ(fill->AnchorMax().x, 1.f);

    slider->SetValue(100);  // clamped
    EXPECT_FLOAT_EQ(slider->Value(), 25.f);
}

namespace {
// A world disc that takes pointers through the main camera.
struct Disc : Component, IWorldPointerTarget, IPointerClickHandler {
    float Radius = 1;
    int Order = 0;
    int Clicks = 0;
    bool HitTestWorld(Vec2 p) const override {
        Vec3 c = Owner()->Position();
        // Depth is ignored, and a point exactly on the rim counts as inside.
        return (p - Vec2{c.x, c.y}).Length() <= Radius;
    }
    // Decides between discs that overlap under the pointer: the higher value gets the event.
    int PointerSortingOrder() const override { return Order; }
    void OnPointerClick(PointerEventData&) override { ++Clicks; }
};
}  // namespace

TEST(EventSystem, WorldTargetsAreHitThroughTheCameraBelowTheUi) {
    uitest::UiScene ui;
    auto* cam = ui.scene.Create("cam")->AddComponent<render::Camera>();
    // Size is half the visible height, so 1920 pixels cover 20 units.
    cam->Size = 10;  // 96 px per unit at 1080 x 1920
    auto* low = ui.scene.Create("low")->AddComponent<Disc>();
    auto* high = ui.scene.Create("high")->AddComponent<Disc>();
    high->Order = 5;
    // Now spans x 0 to 2 while "low" spans -1 to 1: they overlap at 0.5, but at -0.5 there is
    // "low" alone.
    high->Owner()->SetLocalPosition({1, 0, 0});
    ui.Box("ui", nullptr, {0, 300}, {200, 200});

    ui.Tap({540 + 48, 960});  // half a unit right: inside both discs, the higher order wins
    EXPECT_EQ(high->Clicks, 1);
    EXPECT_EQ(low->Clicks, 0);
    ui.Tap({540 - 48, 960});
    EXPECT_EQ(low->Clicks, 1);
    // 3.125 units * 96 pixels = 300, the centre of the UI box.
    low->Owner()->SetLocalPosition({0, 3.125f, 0});  // under the UI box now
    ui.Tap({540, 960 - 300});
    EXPECT_EQ(low->Clicks, 1) << "the UI box covers it";
}

TEST(Canvas, CameraCanvasCornersAreWorldPointsOfTheCamera) {
    uitest::UiScene ui;
    auto* cam = ui.scene.Create("cam")->AddComponent<render::Camera>();
    cam->Size = 25;
    cam->Owner()->SetLocalPosition({4, -2, -10});
    ui.canvas->RenderMode = Canvas::Mode::ScreenSpaceCamera;
    ui.canvas->WorldCamera = cam;
    auto* area = ui.Box("range", nullptr, {0, 0}, {0, 0}, false)->GetComponent<RectTransform>();
    area->Stretch();
    // No tap or frame runs in this test, so the layout is asked for directly before the corners
    // are read.
    Canvas::LayoutAll(ui.scene, 1080, 1920);
    // Corner 0 is the bottom left and corner 2 the top right, in world units with y up.
    auto c = area->GetWorldCorners();
    // The whole canvas is what the camera sees: 50 units high, 28.125 wide, around (4, -2).
    EXPECT_NEAR(c[0].x, 4 - 14.0625f, 1e-3f);
    EXPECT_NEAR(c[0].y, -2 - 25.f, 1e-3f);
    EXPECT_NEAR(c[2].x, 4 + 14.0625f, 1e-3f);
    EXPECT_NEAR(c[2].y, -2 + 25.f, 1e-3f);
    // In window pixels the same rectangle still fills the whole 1080 x 1920 window.
    Rect s = area->ScreenRect();
    EXPECT_NEAR(s.w, 1080, 1e-2f);
    EXPECT_NEAR(s.h, 1920, 1e-2f);
}
