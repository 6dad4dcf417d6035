#include "tests/game/play/PlayRig.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/style/Pictures.h"

namespace {
using namespace game;
using namespace game::testing;
using engine::input::PointerPhase;

class Finger : public PlayRig {
protected:
    void Push(int id, PointerPhase phase, engine::Vec2 at) {
        queue.Push(engine::input::PointerEvent{id, phase, at});
    }
    engine::Vec2 HeadScreen(int id) {
        const GridCell& head = Grid().Cell(Grid().Lines().at(id).front());
        return ToScreen(CellWorld(head.GridPos.x, head.GridPos.y));
    }
    std::vector<engine::GameObject*> LiveBubbles() {
        std::vector<engine::GameObject*> out;
        for (engine::GameObject* child : play.Finger->uiCanvas->Owner()->Children())
            if (child->Name() == "ClickBubble" && child->ActiveSelf()) out.push_back(child);
        return out;
    }
    bool HelperShown(int id) {
        auto* o = Board().ExitHelperLine(id);
        return o && o->ActiveSelf();
    }
};

TEST_F(Finger, AHeldPressShowsTheHelperLineAndTheReleaseIsNoTap) {
    StartLevel(2);
    const int id = FindLine(true);
    const engine::Vec2 at = HeadScreen(id);
    Push(0, PointerPhase::Down, at);
    Frames(1);
    Seconds(0.25);
    EXPECT_FALSE(HelperShown(id)) << "not yet a long press";
    Seconds(0.1);
    EXPECT_TRUE(HelperShown(id));
    Push(0, PointerPhase::Up, at);
    Frames(1);
    EXPECT_FALSE(HelperShown(id));
    EXPECT_EQ(Grid().Lines().count(id), 1u) << "a long press is not a tap";
}

TEST_F(Finger, ASlowTapOrOneThatMovesDoesNothing) {
    StartLevel(2);
    const int id = FindLine(true);
    const engine::Vec2 at = HeadScreen(id);
    Push(0, PointerPhase::Down, at);
    Frames(1);
    Seconds(0.25);  // longer than a tap, shorter than a long press
    Push(0, PointerPhase::Up, at);
    Frames(1);
    EXPECT_EQ(Grid().Lines().count(id), 1u);
    Push(0, PointerPhase::Down, at);
    Push(0, PointerPhase::Move, {at.x + 20, at.y});
    Push(0, PointerPhase::Up, {at.x + 20, at.y});
    Frames(1);
    EXPECT_EQ(Grid().Lines().count(id), 1u);
    TapScreen(at);
    EXPECT_EQ(Grid().Lines().count(id), 0u) << "a quick still tap takes it";
}

TEST_F(Finger, PinchStepsInsideTheDeadZoneAreIgnoredAndKeepTheReference) {
    StartLevel(2);
    const float size = play.Camera->Size;
    Push(0, PointerPhase::Down, {400, 900});
    Push(1, PointerPhase::Down, {600, 900});
    Frames(2);
    ASSERT_TRUE(play.Finger->IsPinching());
    Push(1, PointerPhase::Move, {604, 900});  // 4 px: inside the dead zone
    Frames(1);
    EXPECT_FLOAT_EQ(play.Camera->Size, size);
    Push(1, PointerPhase::Move, {606, 900});  // 6 px from the reference
    Frames(1);
    EXPECT_NEAR(play.Camera->Size, std::min(size - 6 * FingerManager::PinchSensitivity, 25.0f), 1e-4f);
    Push(1, PointerPhase::Move, {1500, 900});  // far apart: clamped at the smallest view
    Frames(1);
    EXPECT_FLOAT_EQ(play.Camera->Size, FingerManager::MinSize);
}

TEST_F(Finger, NothingPansBeforeTheFirstLayoutNorDuringTheHintMove) {
    const engine::Vec3 start = play.Camera->Owner()->Position();
    // The drag begins 14 px on (past the event system's threshold), then goes on to `to`.
    engine::Vec2 grabbed;
    auto drag = [&](engine::Vec2 from, engine::Vec2 to) {
        const engine::Vec2 begin{from.x - 10, from.y - 10};
        Push(0, PointerPhase::Down, from);
        Push(0, PointerPhase::Move, begin);
        Frames(1);
        grabbed = play.Camera->ScreenToWorld(begin);
        Push(0, PointerPhase::Move, to);
        Push(0, PointerPhase::Up, to);
        Frames(1);
    };
    Frames(1);
    ASSERT_FALSE(FingerManager::Instance()->CanDrag());
    drag({540, 900}, {440, 800});
    EXPECT_EQ(play.Camera->Owner()->Position(), start);

    StartLevel(45);
    ASSERT_TRUE(FingerManager::Instance()->CanDrag());
    FingerManager::Instance()->LockCamera(true);
    drag({540, 900}, {440, 800});
    EXPECT_EQ(play.Camera->Owner()->Position(), start);
    FingerManager::Instance()->LockCamera(false);

    // The grabbed point stays under the finger (zoomed in: at the full zoom-out the board stays
    // centred).
    play.Camera->Size = 15;
    drag({540, 900}, {500, 860});
    const engine::Vec2 under = play.Camera->ScreenToWorld({500, 860});
    EXPECT_NEAR(under.x, grabbed.x, 1e-3f);
    EXPECT_NEAR(under.y, grabbed.y, 1e-3f);
}

// A hint on a small board shows its whole line inside the board area, not 2.5x of its head;
// the camera never takes the board out of its view, and a full zoom-out puts it back centred.
TEST_F(Finger, AHintShowsItsWholeLineAndAFullZoomOutRecentresTheBoard) {
    StartLevel(2);
    const engine::Vec3 home = play.Camera->Owner()->Position();
    const engine::Rect area = play.RangeRect->ScreenRect();
    const int id = FindLine(true);
    Manager().ShowTipsLine();
    Seconds(0.6);
    ASSERT_FALSE(FingerManager::Instance()->CameraLocked());
    LineController* line = Manager().GetLine(id);
    ASSERT_NE(line, nullptr);
    for (const engine::Vec2& p : line->points) {
        const engine::Vec2 at = ToScreen(line->Owner()->TransformPoint(p));
        EXPECT_GE(at.x, area.x - 0.5f);
        EXPECT_LE(at.x, area.x + area.w + 0.5f);
        EXPECT_GE(at.y, area.y - 0.5f);
        EXPECT_LE(at.y, area.y + area.h + 0.5f);
    }
    EXPECT_GE(play.Camera->Size, FingerManager::MinSize);
    EXPECT_LE(play.Camera->Size, FingerManager::MaxSize);

    // Zoomed in and dragged to a far corner, then all the way out.
    play.Camera->Size = FingerManager::MinSize;
    play.Camera->Owner()->SetPosition({home.x + 1000, home.y - 1000, home.z});
    Frames(1);
    const std::array<engine::Vec2, 4> corners = play.Finger->Corners();
    EXPECT_LE(play.Camera->Owner()->Position().x, corners[2].x);
    EXPECT_GE(play.Camera->Owner()->Position().y, corners[0].y);
    for (int i = 0; i < 20; ++i) play.Finger->OnWheel(-1);
    Frames(1);
    EXPECT_FLOAT_EQ(play.Camera->Size, FingerManager::MaxSize);
    EXPECT_NEAR(play.Camera->Owner()->Position().x, home.x, 1e-3f);
    EXPECT_NEAR(play.Camera->Owner()->Position().y, home.y, 1e-3f);
}

TEST_F(Finger, TheFirstTouchOnTheGuideLevelFiresTheGestureEventOnce) {
    int fired = 0;
    FingerManager::OnLevel5GestureDetected.Add([&] { ++fired; });
    StartLevel(6);
    TapScreen({30, 30});
    TapScreen({30, 30});
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(GameData::Get().ScaleSizeGuide.Value());
}

TEST_F(Finger, ATapShowsOneBubbleOfTheHitRadiusWhereItLandedUntilItsFadeEnds) {
    ASSERT_TRUE(play.Finger->uiCanvas) << "the play scene gives the bubbles a canvas";
    StartLevel(2);
    const engine::Vec2 at{200, 300};
    TapScreen(at);
    auto bubbles = LiveBubbles();
    ASSERT_EQ(bubbles.size(), 1u);
    auto* rect = bubbles[0]->GetComponent<engine::ui::RectTransform>();
    const engine::Vec2 centre = rect->ScreenCenter();
    EXPECT_NEAR(centre.x, at.x, 0.5f);
    EXPECT_NEAR(centre.y, at.y, 0.5f);
    Seconds(0.25);
    ASSERT_EQ(LiveBubbles().size(), 1u) << "still fading";
    // Grown to the circle a tap reaches: the hit radius in window pixels.
    const float radiusPx = play.Finger->Range() * kH / (2 * play.Camera->Size);
    EXPECT_NEAR(rect->ScreenRect().w, 2 * radiusPx, 0.05f * radiusPx);
    Seconds(0.1);
    EXPECT_TRUE(LiveBubbles().empty()) << "gone after its 0.3 s";

    // Quick taps each get their own, and the pool gives them back for the next ones.
    const size_t children = play.Finger->uiCanvas->Owner()->ChildCount();
    for (int i = 0; i < 3; ++i) {
        TapScreen({200.0f + 40 * i, 300});
        TapScreen({200.0f + 40 * i, 360});
        EXPECT_EQ(LiveBubbles().size(), 2u);
        Seconds(0.35);
    }
    EXPECT_TRUE(LiveBubbles().empty());
    EXPECT_EQ(play.Finger->uiCanvas->Owner()->ChildCount(), children) << "no bubble made beyond the pool";
}

TEST_F(Finger, InTestModeATapLeavesOneRedDotAtItsWorldPoint) {
    StartLevel(2);
    TapScreen({200, 300});
    EXPECT_EQ(rig.scene.FindByName("DebugDotRoot"), nullptr) << "players see no dot";
    GameData::Get().IsTest = true;
    TapScreen({200, 300});
    TapScreen({260, 420});
    Frames(1);  // the replaced marker goes at the end of the frame
    int roots = 0;
    engine::GameObject* root = nullptr;
    for (engine::GameObject* o : rig.scene.Roots())
        if (o->Name() == "DebugDotRoot" && !o->IsDestroying()) ++roots, root = o;
    ASSERT_EQ(roots, 1);
    const engine::Vec2 world = play.Camera->ScreenToWorld({260, 420});
    EXPECT_NEAR(root->Position().x, world.x, 1e-3f);
    EXPECT_NEAR(root->Position().y, world.y, 1e-3f);
    auto* dot = root->Find("DebugDot")->GetComponent<engine::render::SpriteRenderer>();
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->Sprite, game::style::pictures::kDebugDot);
    EXPECT_EQ(dot->color, (engine::Color{1, 0, 0, 1}));
}

}  // namespace

namespace {
// Hold to preview off: a held press shows no path and taps on release, however slow, as long
// as the finger stayed put; one that moved still does nothing.
TEST_F(Finger, WithHoldToPreviewOffASlowPressStillTapsOnRelease) {
    GameData::Get().HoldToPreview = false;
    StartLevel(2);
    struct Case {
        double held;
        float moved;
        bool taps;
    };
    const Case cases[] = {{0.25, 0, true}, {0.8, 0, true}, {0.8, 20, false}};
    for (const Case& c : cases) {
        const int id = FindLine(true);
        ASSERT_GE(id, 0);
        const engine::Vec2 at = HeadScreen(id);
        Push(0, PointerPhase::Down, at);
        Frames(1);
        Seconds(c.held);
        EXPECT_FALSE(HelperShown(id)) << "no path while held";
        Push(0, PointerPhase::Up, {at.x + c.moved, at.y});
        Frames(1);
        EXPECT_EQ(Grid().Lines().count(id), c.taps ? 0u : 1u) << c.held << " s, moved " << c.moved;
        Seconds(0.5);
    }
}
}  // namespace
