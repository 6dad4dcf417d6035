/*
 * Drives countdowns frame by frame on the fixture's simulated clock and checks their callbacks,
 * label, state and bookkeeping. StartCountdown hands out an id, and the other calls use that id to
 * pause, resume, reset, stop or query the countdown. When a countdown ends or is stopped, its
 * record leaves the active set and goes to a pool, from which a later start takes it again. The id
 * stays valid for queries afterwards and then reads as finished.
 */
#include "game/ui/CountdownManager.h"

#include "engine/ui/Text.h"
#include "tests/game/screens/ScreenFixture.h"

namespace {

using game::CountdownManager;
using game::CountdownState;

class CountdownTest : public screentest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        cd = scene().Create("CountdownManager")->AddComponent<CountdownManager>();
        label = Ui("Time")->AddComponent<engine::ui::Text>();
        Frames(1);
    }
    CountdownManager* cd = nullptr;
    engine::ui::Text* label = nullptr;
};

TEST_F(CountdownTest, InstanceIsTheCreatedComponent) {
    EXPECT_EQ(CountdownManager::Instance(), cd);
}

TEST_F(CountdownTest, ThreeSecondsWithALabelTickDownAndFinishOnce) {
    std::vector<int> seconds;
    int finished = 0;
    int id = cd->StartCountdown(
        3, 1, [&](int s) { seconds.push_back(s); }, [&] { ++finished; }, nullptr, label);
    EXPECT_EQ(id, 1);
    Frames(1);
    // The label shows whole seconds rounded down, so just after the start the time left is
    // slightly under 3 and reads 00:02. For the same reason the per-second callback begins with 2
    // and not with 3.
    EXPECT_EQ(label->text, "00:02");
    EXPECT_TRUE(cd->IsCountdownRunning(id));
    // Stops just short of the full 3 seconds, so that the next short run is the one that crosses
    // the end.
    Run(2.95);
    EXPECT_EQ(finished, 0);
    Run(0.2);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(label->text, "00:00");
    EXPECT_EQ(seconds, (std::vector<int>{2, 1, 0}));
    EXPECT_FALSE(cd->IsCountdownRunning(id));
    // -1 marks a countdown that is no longer active, which keeps it apart from one that stands at
    // 0 but has not finished yet.
    EXPECT_FLOAT_EQ(cd->GetRemainingTime(id), -1);
    EXPECT_EQ(cd->GetState(id), CountdownState::Finished);
    EXPECT_EQ(cd->ActiveCount(), 0u);
    EXPECT_EQ(cd->PooledCount(), 1u);
    // Runs on after the end to show that the finish callback is not called a second time.
    Run(1);
    EXPECT_EQ(finished, 1);
}

TEST_F(CountdownTest, ReachingZeroFinishesOnTheNextFrame) {
    int finished = 0;
    int id = cd->StartCountdown(0.5f, [&] { ++finished; });
    Frames(1, 0.5);  // the routine ran once when started; this frame takes it to 0
    // Zero is reached in this frame but the countdown still counts as running; the finish callback
    // comes in the following one.
    EXPECT_FLOAT_EQ(cd->GetRemainingTime(id), 0);
    EXPECT_TRUE(cd->IsCountdownRunning(id));
    Frames(1);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(cd->IsCountdownRunning(id));
}

TEST_F(CountdownTest, FormatTime) {
    struct Case {
        float seconds;
        const char* text;
    };
    // Fractions are cut off, not rounded: 3599.5 stays 59:59. Hours appear from 3600 on, so 3725,
    // which is 1 x 3600 + 2 x 60 + 5, becomes 01:02:05. Negative times show as zero.
    for (Case c : {Case{3725, "01:02:05"}, Case{59.9f, "00:59"}, Case{0, "00:00"}, Case{-4, "00:00"},
                   Case{60, "01:00"}, Case{3599.5f, "59:59"}, Case{3600, "01:00:00"}, Case{0.4f, "00:00"}}) {
        EXPECT_EQ(CountdownManager::FormatTime(c.seconds), c.text) << c.seconds;
    }
}

TEST_F(CountdownTest, APausedCountdownStandsStillAndStillCountsAsRunning) {
    int id = cd->StartCountdown(10, nullptr);
    Run(1);
    cd->PauseCountdown(id);
    float left = cd->GetRemainingTime(id);
    Run(5);
    EXPECT_FLOAT_EQ(cd->GetRemainingTime(id), left);
    EXPECT_TRUE(cd->IsCountdownRunning(id));
    EXPECT_EQ(cd->GetState(id), CountdownState::Paused);
    cd->ResumeCountdown(id);
    EXPECT_EQ(cd->GetState(id), CountdownState::Running);
    Run(1);
    // The five paused seconds do not count: one second after resuming, one second less is left
    // than at the pause.
    EXPECT_NEAR(cd->GetRemainingTime(id), left - 1, 0.05);
}

TEST_F(CountdownTest, RepeatsRunEachRoundWithAShortWaitBetween) {
    std::vector<double> finishedAt;
    // The second argument is the number of rounds, and the finish callback runs at the end of each
    // round, not just after the last.
    int id = cd->StartCountdown(1, 3, nullptr, [&] { finishedAt.push_back(clock().Time()); });
    double start = clock().Time();
    // Three rounds of 1 s and two waits of 0.1 s take about 3.2 s, so all of them fit.
    Run(4);
    ASSERT_EQ(finishedAt.size(), 3u);
    EXPECT_FALSE(cd->IsCountdownRunning(id));
    // Each later round starts after the 0.1 s wait, so rounds are about 1.1 s apart.
    EXPECT_NEAR(finishedAt[0] - start, 1.0, 0.05);
    EXPECT_NEAR(finishedAt[1] - finishedAt[0], 1.1, 0.05);
    EXPECT_NEAR(finishedAt[2] - finishedAt[1], 1.1, 0.05);
}

TEST_F(CountdownTest, ResetRestoresTheFullTimeOrTheTimeGiven) {
    int id = cd->StartCountdown(10, nullptr);
    Run(4);
    cd->PauseCountdown(id);
    cd->ResetCountdown(id);
    EXPECT_FLOAT_EQ(cd->GetRemainingTime(id), 10);
    // A reset also lifts the pause: the countdown was paused just before and runs again without a
    // resume.
    EXPECT_EQ(cd->GetState(id), CountdownState::Running);
    cd->ResetCountdown(id, 2.5f);
    EXPECT_FLOAT_EQ(cd->GetRemainingTime(id), 2.5f);
    Run(3);
    EXPECT_FALSE(cd->IsCountdownRunning(id));
}

TEST_F(CountdownTest, BadDurationsAndUnknownIdsAreHarmless) {
    // A duration of zero or less starts nothing and returns -1, which is not a usable id.
    EXPECT_EQ(cd->StartCountdown(0, nullptr), -1);
    EXPECT_EQ(cd->StartCountdown(-3, nullptr), -1);
    EXPECT_TRUE(log.Has(engine::log::Level::Warning, "倒计时时间必须大于 0"));
    cd->PauseCountdown(42);
    cd->ResumeCountdown(42);
    cd->ResetCountdown(42, 3);
    // Even with the finish callback asked for, an unknown id has no record and so nothing to call.
    cd->StopCountdown(42, true);
    EXPECT_FLOAT_EQ(cd->GetRemainingTime(42), -1);
    EXPECT_EQ(cd->GetState(42), CountdownState::Finished);
    EXPECT_FALSE(cd->IsCountdownRunning(42));
    EXPECT_EQ(cd->ActiveCount(), 0u);
}

TEST_F(CountdownTest, StopCallsTheFinishOnlyWhenAskedAndRecyclesTheRecord) {
    int finished = 0;
    int a = cd->StartCountdown(5, [&] { ++finished; });
    int b = cd->StartCountdown(5, [&] { ++finished; });
    cd->StopCountdown(a);
    cd->StopCountdown(b, true);
    EXPECT_EQ(finished, 1);
    // Both records are pooled, whether or not the finish callback was called.
    EXPECT_EQ(cd->PooledCount(), 2u);
    int c = cd->StartCountdown(5, nullptr);
    EXPECT_GT(c, b);  // ids only grow
    EXPECT_EQ(cd->PooledCount(), 1u);
    // Longer than the 5 seconds of the two stopped countdowns, so a callback still pending from
    // either would show up in the count.
    Run(6);
    EXPECT_EQ(finished, 1);
}

TEST_F(CountdownTest, CallbacksMayStopOrRestartTheirOwnCountdown) {
    int id = 0;
    int restarted = 0;
    // The callback captures id by reference, because the lambda is created before StartCountdown
    // returns the value it needs.
    id = cd->StartCountdown(
        5, 1,
        [&](int s) {
            if (s == 3) cd->StopCountdown(id, false);
        },
        nullptr);
    int other = 0;
    other = cd->StartCountdown(1, [&] {
        // The first finish starts a new countdown from inside its own callback and raises the
        // count to 1; the second one's finish raises it to 2 and starts nothing more.
        if (restarted++ == 0) other = cd->StartCountdown(1, [&] { ++restarted; });
    });
    Run(3);
    EXPECT_FALSE(cd->IsCountdownRunning(id));
    EXPECT_EQ(restarted, 2);
    EXPECT_EQ(cd->ActiveCount(), 0u);
}

TEST_F(CountdownTest, WaitCountdownEndsWithTheCountdown) {
    int id = cd->StartCountdown(1, nullptr);
    engine::RoutineId wait = cd->StartRoutine(cd->WaitCountdown(id));
    // Stops before the countdown's 1 s is over, so the waiting routine must still be alive; the
    // next 0.3 s takes both past the end.
    Run(0.9);
    EXPECT_TRUE(cd->IsRoutineRunning(wait));
    Run(0.3);
    EXPECT_FALSE(cd->IsRoutineRunning(wait));
}

}  // namespace
