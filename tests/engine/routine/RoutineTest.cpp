#include "engine/routine/Routines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"

using namespace engine;

namespace {

struct RoutineFixture : ::testing::Test {
    Scene scene;  // unwired: its own clock and routines
    Clock& clock = scene.GetClock();
    Routines& routines = scene.GetRoutines();
    void Frame(double dt = 0.1) {
        clock.Advance(dt);
        scene.StartPending();
        scene.Update();
        routines.Tick();
        scene.Flush();
    }
};

// Logs each step of a routine with the frame it ran in.
struct Stepper : Component {
    std::vector<std::string>* Log;
    bool Flag = false;
    explicit Stepper(std::vector<std::string>* log) : Log(log) {}
    void Note(const std::string& s) { Log->push_back(s + "@" + std::to_string(GetClock().FrameCount())); }

    Routine Steps() {
        Note("begin");
        co_await NextFrame();
        Note("frame");
        co_await WaitSeconds(0.25);
        Note("game");
        co_await WaitRealSeconds(0.25);
        Note("real");
        co_await WaitUntil([this] { return Flag; });
        Note("until");
    }
    Routine Forever() {
        while (true) {
            Note("tick");
            co_await NextFrame();
        }
    }
};

}  // namespace

TEST_F(RoutineFixture, WaitsResumeOnTheRightFrames) {
    std::vector<std::string> log;
    auto* s = scene.Create("o")->AddComponent<Stepper>(&log);
    RoutineId id = s->StartRoutine(s->Steps());
    EXPECT_EQ(log, (std::vector<std::string>{"begin@0"}));  // runs at once up to its first wait
    for (int i = 0; i < 6; ++i) Frame();
    // frame 1: next frame; 0.25 s of game time: frames 2,3,4 -> resumes at 4 (0.3 s);
    // real 0.25 s from there: frames 5,6,7 -> 7.
    EXPECT_EQ(log, (std::vector<std::string>{"begin@0", "frame@1", "game@4"}));
    clock.SetTimeScale(0);  // real-time waits go on at time scale 0
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(log.back(), "real@7");
    Frame();
    Frame();
    EXPECT_TRUE(s->IsRoutineRunning(id));
    s->Flag = true;
    Frame();
    EXPECT_EQ(log.back(), "until@12");
    EXPECT_FALSE(s->IsRoutineRunning(id));
    EXPECT_EQ(routines.RunningCount(), 0u);
}

TEST_F(RoutineFixture, GameTimeWaitStandsStillAtTimeScaleZero) {
    std::vector<std::string> log;
    auto* s = scene.Create("o")->AddComponent<Stepper>(&log);
    s->StartRoutine([](Stepper* self) -> Routine {
        co_await WaitSeconds(0.5);
        self->Note("done");
    }(s));
    clock.SetTimeScale(0);
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_TRUE(log.empty());
    clock.SetTimeScale(1);
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"done@25"}));
}

TEST_F(RoutineFixture, RoutinesStopWithTheirComponentObjectOrRequest) {
    std::vector<std::string> log;
    auto* parent = scene.Create("parent");
    auto* a = scene.Create("a", parent)->AddComponent<Stepper>(&log);
    auto* b = scene.Create("b")->AddComponent<Stepper>(&log);
    auto* c = scene.Create("c")->AddComponent<Stepper>(&log);
    auto* d = scene.Create("d")->AddComponent<Stepper>(&log);
    a->StartRoutine(a->Forever());
    b->StartRoutine(b->Forever());
    RoutineId cId = c->StartRoutine(c->Forever());
    d->StartRoutine(d->Forever());
    EXPECT_EQ(routines.RunningCount(), 4u);

    parent->SetActive(false);  // deactivating an ancestor stops a's routine
    b->SetEnabled(false);      // disabling the component stops b's
    c->StopRoutine(cId);
    d->Owner()->Destroy();  // d's stops when the object goes
    log.clear();
    Frame();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(routines.RunningCount(), 0u);

    // Reactivating does not resume a stopped routine; starting while inactive is refused.
    parent->SetActive(true);
    Frame();
    EXPECT_TRUE(log.empty());
    b->SetEnabled(true);
    parent->SetActive(false);
    EXPECT_EQ(a->StartRoutine(a->Forever()), 0u);
    EXPECT_EQ(routines.RunningCount(), 0u);
}

TEST_F(RoutineFixture, ARoutineMayStopItselfOrDestroyItsOwnObjectMidStep) {
    std::vector<std::string> log;
    auto* s = scene.Create("o")->AddComponent<Stepper>(&log);
    s->StartRoutine([](Stepper* self) -> Routine {
        co_await NextFrame();
        self->Owner()->SetActive(false);  // stops this very routine, once it suspends
        self->Note("after deactivate");
        co_await NextFrame();
        self->Note("never");
    }(s));
    Handle<Stepper> h = s;
    Frame();
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"after deactivate@1"}));
    s->Owner()->Destroy();
    Frame();
    EXPECT_FALSE(h);
    EXPECT_EQ(routines.RunningCount(), 0u);
}

// A starts B; B's first step stops A while A is still on the stack below it.
TEST_F(RoutineFixture, StoppingARoutineThatIsMidResumeWaitsUntilItSuspends) {
    std::vector<std::string> log;
    auto* s = scene.Create("o")->AddComponent<Stepper>(&log);
    RoutineId a = 0;
    auto b = [](Stepper* self, RoutineId* victim) -> Routine {
        self->StopRoutine(*victim);
        self->Note("b stopped a");
        co_await NextFrame();
        self->Note("b goes on");
    };
    a = s->StartRoutine([](Stepper* self, RoutineId* me, decltype(b) makeB) -> Routine {
        co_await NextFrame();
        self->StartRoutine(makeB(self, me));
        self->Note("a after starting b");  // still runs: a is only stopped at its next wait
        co_await NextFrame();
        self->Note("never");
    }(s, &a, b));
    Frame();
    EXPECT_FALSE(s->IsRoutineRunning(a));
    Frame();
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"b stopped a@1", "a after starting b@1", "b goes on@2"}));
}
