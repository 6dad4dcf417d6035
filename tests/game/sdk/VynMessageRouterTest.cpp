/*
 * Checks the queue that carries host messages to the main thread. Post may be called from any
 * thread and only stores the message; Pump, called once per frame, looks up the receiver by object
 * and method name, runs it on the calling thread and returns how many messages it delivered. The
 * tests cover order under load, unknown receivers and posting from inside a handler.
 */
#include "game/sdk/core/VynMessageRouter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "SdkTestSupport.h"
#include "game/sdk/callback/AdCallbackHandler.h"
#include "game/sdk/callback/VynCallbackManager.h"
#include "game/sdk/callback/VynCallbackReceiver.h"

using namespace TarvoSDK;
using engine::log::Level;

namespace {

class MessageRouter : public sdktest::SdkTest {};

TEST_F(MessageRouter, AnswersFromManyThreadsReachTheirHandlersOnTheMainThreadInArrivalOrder) {
    VynCallbackReceiver::AutoCreate();
    constexpr int kThreads = 8;
    constexpr int kPerThread = 200;
    const auto mainThread = std::this_thread::get_id();
    // Plain containers without a lock, because handlers should run only on the pumping thread;
    // offThread counts those that do not.
    std::vector<std::vector<int>> received(kThreads);
    int offThread = 0;
    for (int t = 0; t < kThreads; ++t) {
        // One request per thread; "_show" keeps it registered for every answer.
        VynCallbackManager::Register("t" + std::to_string(t),
                                     std::make_shared<AdCallbackHandler>(
                                         "",
                                         [&, t](const std::string& scene) {
                                             if (std::this_thread::get_id() != mainThread) ++offThread;
                                             received[t].push_back(std::stoi(scene));
                                         },
                                         nullptr, nullptr, nullptr, nullptr));
    }
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // t is captured by value, since the loop changes it while earlier threads are already
        // running.
        threads.emplace_back([t] {
            // Each thread posts 0 to 199 in rising order, so its own list must read the same; the
            // order between threads is left open.
            for (int i = 0; i < kPerThread; ++i) {
                VynMessageRouter::Post("VynSDKCallback", "OnEvent",
                                       "{\"eventName\":\"x_show\",\"requestId\":\"t" + std::to_string(t) +
                                           "\",\"data\":{\"adScene\":\"" + std::to_string(i) + "\"}}");
            }
        });
    }
    // The main thread keeps pumping while the threads post; a lost message fails the test at
    // the deadline instead of hanging it.
    size_t delivered = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Ends at 8 * 200 = 1600 deliveries or at the deadline, whichever comes first.
    while (delivered < kThreads * kPerThread && std::chrono::steady_clock::now() < deadline) {
        delivered += VynMessageRouter::Pump();
        std::this_thread::yield();
    }
    // The join must come before the assertion: returning with a joinable std::thread would
    // terminate the whole test program.
    for (auto& th : threads) th.join();
    ASSERT_EQ(delivered, static_cast<size_t>(kThreads * kPerThread)) << "not all delivered within 30 s";
    // An empty queue here shows that no message was left over or queued twice.
    EXPECT_EQ(VynMessageRouter::Pump(), 0u);
    EXPECT_EQ(offThread, 0);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(received[t].size(), static_cast<size_t>(kPerThread)) << t;
        for (int i = 0; i < kPerThread; ++i) ASSERT_EQ(received[t][i], i) << "thread " << t;
    }
}

TEST_F(MessageRouter, DeliversNothingBeforeThePumpAndDropsMessagesForUnknownReceivers) {
    std::vector<std::string> got;
    VynMessageRouter::Register("AdReceiver", "ShowVideoCallBack",
                               [&](const VynText& p) { got.push_back(p.value_or("<null>")); });
    VynMessageRouter::Post("AdReceiver", "ShowVideoCallBack", "1");
    VynMessageRouter::Post("Nobody", "OnEvent", "x");
    VynMessageRouter::Post("AdReceiver", "Other", "y");
    VynMessageRouter::Post("AdReceiver", "ShowVideoCallBack", std::nullopt);
    EXPECT_TRUE(got.empty());
    // All four are queued whatever their target, because the receiver is looked up only when the
    // message is pumped.
    EXPECT_EQ(VynMessageRouter::Pending(), 4u);
    // The return value counts deliveries only: the two AdReceiver messages with a known method.
    // The null text is delivered as null, not dropped.
    EXPECT_EQ(VynMessageRouter::Pump(), 2u);
    EXPECT_EQ(got, (std::vector<std::string>{"1", "<null>"}));
    EXPECT_TRUE(log.Has(Level::Warning, "No receiver for host message: object=Nobody, method=OnEvent"));
    EXPECT_TRUE(log.Has(Level::Warning, "object=AdReceiver, method=Other"));
}

TEST_F(MessageRouter, MessagesPostedDuringAPumpWaitForTheNextFrame) {
    int calls = 0;
    VynMessageRouter::Register("A", "M", [&](const VynText&) {
        // Posts again on the first call only, so the second pump ends the chain.
        if (++calls == 1) VynMessageRouter::Post("A", "M", "again");
    });
    VynMessageRouter::Post("A", "M", "first");
    // One delivery, not two: the nested message stays out of the running batch. Otherwise a
    // handler that posts on every call could keep a single pump from ending.
    EXPECT_EQ(VynMessageRouter::Pump(), 1u);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(VynMessageRouter::Pump(), 1u);
    EXPECT_EQ(calls, 2);
}

}  // namespace
