/*
 * Steps a Clock by hand and checks when delayed calls fire, what cancelling does and what Pending
 * reports. Nothing runs on its own: a frame here is clock.Advance followed by timers.Update with
 * that same clock. The callbacks write to captured locals, which the tests read between frames.
 */
#include "engine/core/Timers.h"

#include <gtest/gtest.h>

using engine::Clock;
using engine::Timers;

TEST(Timers, GameTimeCallsWaitWhileTimeScaleIsZeroButRealTimeCallsRun) {
    Clock clock;
    Timers timers;
    int game = 0, real = 0;
    timers.After(engine::Lifetime::Unowned(), 0.5, [&] { ++game; });
    timers.After(
        engine::Lifetime::Unowned(), 0.5, [&] { ++real; }, /*realTime=*/true);
    clock.SetTimeScale(0);
    // Sixty steps of 1/60 make about one second of real time, past the 0.5 s delay, while game
    // time gains nothing.
    for (int i = 0; i < 60; ++i) {
        clock.Advance(1.0 / 60);
        timers.Update(clock);
    }
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
    clock.SetTimeScale(1);
    // 0.5 s is 30 frames; the 31st keeps rounding in the summed steps from leaving the call just
    // short of due.
    for (int i = 0; i < 31; ++i) {
        clock.Advance(1.0 / 60);
        timers.Update(clock);
    }
    EXPECT_EQ(game, 1);
}

TEST(Timers, CallScheduledFromACallWaitsForTheNextFrameAndCancelWorks) {
    Clock clock;
    Timers timers;
    std::vector<int> order;
    timers.After(engine::Lifetime::Unowned(), 0, [&] {
        order.push_back(1);
        timers.After(engine::Lifetime::Unowned(), 0, [&] { order.push_back(2); });
    });
    auto cancelled = timers.After(engine::Lifetime::Unowned(), 0, [&] { order.push_back(99); });
    EXPECT_TRUE(timers.Cancel(cancelled));
    clock.Advance(0.016);
    timers.Update(clock);
    EXPECT_EQ(order, std::vector<int>{1});
    clock.Advance(0.016);
    timers.Update(clock);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(timers.Pending(), 0u);
}

TEST(Timers, PendingCountsOnlyCallsThatWillRun) {
    Clock clock;
    Timers timers;
    for (int i = 0; i < 3; ++i) timers.After(engine::Lifetime::Unowned(), 1, [] {});
    clock.Advance(0.1);
    timers.Update(clock);
    auto late = timers.After(engine::Lifetime::Unowned(), 1, [] {});
    // The literal id relies on one of the three looped calls having id 1. With late cancelled as
    // well, 4 - 2 = 2 remain.
    auto early = timers.Cancel(1);
    EXPECT_TRUE(early);
    EXPECT_TRUE(timers.Cancel(late));
    EXPECT_EQ(timers.Pending(), 2u);
    timers.CancelAll();
    EXPECT_EQ(timers.Pending(), 0u);
}
