#include "tests/game/play/PlayRig.h"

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
    ASSERT_FALSE(FingerManager::CanDrag);
    drag({540, 900}, {440, 800});
    EXPECT_EQ(play.Camera->Owner()->Position(), start);

    StartLevel(45);
    ASSERT_TRUE(FingerManager::CanDrag);
    FingerManager::CameraLocked = true;
    drag({540, 900}, {440, 800});
    EXPECT_EQ(play.Camera->Owner()->Position(), start);
    FingerManager::CameraLocked = false;

    // The grabbed point stays under the finger.
    drag({540, 900}, {500, 860});
    const engine::Vec2 under = play.Camera->ScreenToWorld({500, 860});
    EXPECT_NEAR(under.x, grabbed.x, 1e-3f);
    EXPECT_NEAR(under.y, grabbed.y, 1e-3f);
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

}  // namespace
