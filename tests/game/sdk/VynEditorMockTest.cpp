/*
 * Drives the SDK's editor mock through the public services and checks what it answers and at what
 * game time. While VynBridge::UseMock is set, a service call goes to the mock instead of the
 * installed host, and the mock schedules its answers as timers that later reach the caller's
 * actions as JSON callbacks. It needs a callback receiver to exist before the call, so the fixture
 * creates one first. Tests then advance time with RunFor and compare the recorded actions, the log
 * or the direct return value of HandleCall.
 */
#include "game/sdk/core/VynEditorMock.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "SdkTestSupport.h"
#include "game/sdk/callback/VynCallbackReceiver.h"
#include "game/sdk/core/VynInitService.h"
#include "game/sdk/services/VynAdsService.h"
#include "game/sdk/services/VynCommonService.h"
#include "game/sdk/services/VynEventService.h"
#include "game/sdk/services/VynUserService.h"

using namespace TarvoSDK;
using engine::log::Level;

namespace {

// Frame step handed to RunFor; ExpectTimes lets an answer land up to two of these steps late.
constexpr double kFrame = 0.01;

class EditorMock : public sdktest::SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        // Must come before any mocked call: with no receiver the mock logs an error and schedules
        // nothing.
        VynCallbackReceiver::AutoCreate();
        VynBridge::UseMock = true;
    }
    // Records each ad action with the game time it ran at.
    struct Timed {
        std::string what;
        double at;
    };
    std::vector<Timed> seen;
    // Returns an action that stores "what:scene" with the current game time, so one vector shows
    // the order across different callbacks. The lambda keeps this and the bare text pointer, so
    // neither may go away before the answer runs; the callers pass string literals, which last.
    VynAdAction Record(const char* what) {
        return [this, what](const std::string& scene) {
            seen.push_back({std::string(what) + ":" + scene, Now()});
        };
    }
    static double Now() { return engine::Clock::Main().Time(); }
    // Compares count, order and time together. An expected time of 0.3 accepts 0.3 to 0.32, with
    // 1e-6 more on each side for rounding. The size check returns early from this helper, which
    // keeps the loop from reading past the end of seen.
    void ExpectTimes(const std::vector<std::pair<std::string, double>>& expected) {
        ASSERT_EQ(seen.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(seen[i].what, expected[i].first);
            // Answers wait on game time and may land one frame after their delay.
            EXPECT_GE(seen[i].at, expected[i].second - 1e-6) << seen[i].what;
            EXPECT_LE(seen[i].at, expected[i].second + 2 * kFrame + 1e-6) << seen[i].what;
        }
    }
};

TEST_F(EditorMock, RewardedVideoAnswersAtItsFourTimesInOrder) {
    VynSDK::Ads().ShowRewardedVideo("revive", std::nullopt, Record("show"), nullptr, Record("reward"),
                                    Record("click"), Record("close"));
    // Three seconds reach past the last answer at 2.5 and its two frames of slack.
    RunFor(3.0, kFrame);
    ExpectTimes({{"show:revive", 0.3}, {"reward:revive", 1.5}, {"click:revive", 2.0}, {"close:revive", 2.5}});
    EXPECT_TRUE(host->calls.empty());  // the mock, not the installed host, answered
    // The request id differs on every call, so the log line is matched in pieces on either side of
    // it.
    EXPECT_TRUE(log.Has(Level::Info, "[VynSDK] [Mock] method=showRewardedVideo, requestId="));
    EXPECT_TRUE(log.Has(Level::Info, ", params={\"adScene\":\"revive\"}"));
    EXPECT_TRUE(log.Has(Level::Info,
                        "[VynSDK] [Mock] Dispatching callback: {\"eventName\":\"rewarded_video_show\","
                        "\"requestId\":\""));
    EXPECT_TRUE(log.Has(
        Level::Info, "\",\"data\":{\"code\":0,\"message\":\"\",\"adScene\":\"revive\",\"success\":true}}"));
}

TEST_F(EditorMock, AnswersWaitWhileGameTimeIsPaused) {
    VynSDK::Ads().ShowRewardedVideo("revive", std::nullopt, Record("show"), nullptr, Record("reward"),
                                    Record("click"), Record("close"));
    // Stops between the show at 0.3 and the reward at 1.5, so one answer is out and three are
    // still waiting when the clock halts.
    RunFor(1.0, kFrame);
    ASSERT_EQ(seen.size(), 1u);
    engine::Clock::Main().SetTimeScale(0);
    // Far longer than the remaining delays, so a timer that ignored the time scale would fire here
    // and raise the count.
    RunFor(10.0, kFrame);
    EXPECT_EQ(seen.size(), 1u);
    engine::Clock::Main().SetTimeScale(1);
    // One game second passed before the pause, so two more bring the clock to 3.0, past the close
    // at 2.5.
    RunFor(2.0, kFrame);
    // Game time did not move while paused, so the schedule reads the same in game time.
    ExpectTimes({{"show:revive", 0.3}, {"reward:revive", 1.5}, {"click:revive", 2.0}, {"close:revive", 2.5}});
}

TEST_F(EditorMock, InterstitialVideoAdAndRatingTimings) {
    VynSDK::Ads().ShowInterstitial("level_end", std::nullopt, Record("show"), nullptr, Record("click"),
                                   Record("close"));
    RunFor(2.2, kFrame);
    ExpectTimes({{"show:level_end", 0.3}, {"click:level_end", 1.5}, {"close:level_end", 2.0}});
    seen.clear();
    // The clock runs on from the first ad, so the next expected times are offsets from this
    // moment.
    double start = Now();
    VynSDK::Ads().ShowVideoAd("", std::nullopt, Record("show"), nullptr, Record("click"), Record("close"));
    RunFor(2.2, kFrame);
    ExpectTimes({{"show:", start + 0.3}, {"click:", start + 1.5}, {"close:", start + 2.0}});

    start = Now();
    // Below every accepted time, so a callback that never runs fails the lower bound.
    double ratedAt = -1;
    VynSDK::Common().RateApp([&] { ratedAt = Now(); }, nullptr);
    RunFor(1.2, kFrame);
    EXPECT_GE(ratedAt, start + 1.0 - 1e-6);
    EXPECT_LE(ratedAt, start + 1.0 + 2 * kFrame + 1e-6);
}

TEST_F(EditorMock, InitThroughTheMockSucceedsAfterHalfASecond) {
    // Undoes the fixture's setting, so the check after Init shows that the config's second member
    // turned the mock on.
    VynBridge::UseMock = false;
    bool ok = false;
    VynSDK::Init(
        VynSDKConfig{"sdl", true}, [&] { ok = true; }, nullptr);
    EXPECT_TRUE(VynBridge::UseMock);
    EXPECT_TRUE(log.Has(Level::Info, "SDK init with IsMock=True"));
    // The two runs bracket the half second: no answer by 0.45, and one by 0.55, which leaves room
    // for frame delay.
    RunFor(0.45, kFrame);
    EXPECT_FALSE(ok);
    RunFor(0.1, kFrame);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(VynInitService::IsInitialized());
    EXPECT_TRUE(
        log.Has(Level::Info, "\"data\":{\"code\":0,\"message\":\"\",\"adScene\":\"\",\"success\":true}}"));
}

TEST_F(EditorMock, ProfileVibrateAndUnknownMethods) {
    auto user = VynSDK::User().GetUserInfo();
    ASSERT_TRUE(user);
    // The profile comes back as the return value of the call itself, so it needs neither a request
    // id nor a timer.
    EXPECT_EQ(VynEditorMock::HandleCall("getUserInfo", std::nullopt, std::nullopt),
              R"({"userId":"mock_10001","country":"US","language":"en","currency":"USD","channel":"google",)"
              R"("timeZone":"America/New_York","model":"Editor","brand":"desktop","whiteApp":0})");
    EXPECT_FALSE(user->IsWhiteApp());
    VynSDK::Common().Vibrate();
    EXPECT_TRUE(log.Has(Level::Info, "[VynSDK] [Mock] Device vibrate triggered"));
    EXPECT_FALSE(VynEditorMock::HandleCall("openPrivacyPolicy", std::nullopt, std::nullopt));
    EXPECT_TRUE(log.Has(Level::Info, "[VynSDK] [Mock] openPrivacyPolicy called (no callback)"));
    // None of the calls above has a later answer, so no timer may be left behind.
    EXPECT_EQ(engine::Timers::Main().Pending(), 0u);
}

TEST_F(EditorMock, PlacementExtractionFollowsTheTextRule) {
    const std::vector<std::pair<VynText, std::string>> cases = {
        {std::nullopt, ""},
        {"", ""},
        {R"({"params":{"a":"b"}})", ""},
        {R"({"adScene":"revive","params":{}})", "revive"},
        {R"({ "adScene" :  "two words" })", "two words"},
        {R"({"adScene":null,"params":{"k":"v"}})",
         "params"},  // the rule reads the next quoted text, whatever it is
        {R"({"adScene":"a\"b"})", "a\\"},
        {R"({"adScene"})", ""},
        {R"({"adScene":)", ""},
        {R"({"adScene":"open)", ""},
        {R"({"adScene":""})", ""},
    };
    for (const auto& [params, expected] : cases) {
        EXPECT_EQ(VynScriptedHost::ExtractAdScene(params), expected) << params.value_or("<null>");
    }
}

TEST_F(EditorMock, AnswersStayValidJsonForAwkwardNames) {
    // A backslash in the placement and an invalid UTF-8 byte: both must give parseable answers.
    VynSDK::Ads().ShowInterstitial("c:\\ads", std::nullopt, Record("show"), nullptr, nullptr, nullptr);
    VynSDK::Ads().ShowInterstitial("bad\xff", std::nullopt, Record("show"), nullptr, nullptr, nullptr);
    RunFor(0.4, kFrame);
    ASSERT_EQ(seen.size(), 2u);
    // Writing the call's JSON doubled the single backslash. The extractor does not undo that and
    // the answer escapes both again, so the action receives two.
    EXPECT_EQ(seen[0].what, "show:c:\\\\ads");  // the raw text between the quotes, kept as it stood
    // The byte ff cannot occur in UTF-8; ef bf bd is the encoding of U+FFFD, the replacement
    // character, which takes its place.
    EXPECT_EQ(seen[1].what, "show:bad\xef\xbf\xbd");
    for (const auto& line : log.Lines()) {
        auto at = line.text.find("Dispatching callback: ");
        if (at == std::string::npos) continue;
        // The marker searched for above is 22 characters long, so the rest of the line is exactly
        // the JSON text.
        EXPECT_TRUE(nlohmann::json::accept(line.text.substr(at + 22))) << line.text;
    }
}

TEST_F(EditorMock, MockPushEventRaisesNoticeWithTheExtractedName) {
    std::vector<std::optional<NoticeInfo>> notices;
    VynSDK::Events().AddOnNotice([&](const std::optional<NoticeInfo>& n) { notices.push_back(n); });
    VynEditorMock::HandleCall("mockPushEvent", std::nullopt, R"({"adScene":"notice"})");
    // For mockPushEvent the extracted placement serves as the event name. This one is cut at the
    // escaped quote to we\, a name the event service does not know, so it ends as a warning and
    // not as a second notice.
    VynEditorMock::HandleCall("mockPushEvent", std::nullopt, R"({"adScene":"we\"ird"})");
    RunFor(0.6, kFrame);
    ASSERT_EQ(notices.size(), 1u);
    ASSERT_TRUE(notices[0]);
    EXPECT_EQ(notices[0]->Title, "Mock Notice");
    EXPECT_EQ(notices[0]->Content, "This is a mock notice");
    EXPECT_TRUE(log.Has(Level::Warning, "[Event] Unknown push event: we\\"));
}

TEST_F(EditorMock, WithoutAReceiverNothingIsScheduled) {
    // Removes the receiver that SetUp created.
    VynCallbackReceiver::Reset();
    VynSDK::Ads().ShowRewardedVideo("revive", std::nullopt, Record("show"), nullptr, nullptr, nullptr,
                                    nullptr);
    EXPECT_TRUE(log.Has(Level::Error,
                        "[VynSDK] [Mock] VynCallbackReceiver.Instance is null, cannot schedule callbacks"));
    // The answers are dropped and not kept for a receiver created later.
    EXPECT_EQ(engine::Timers::Main().Pending(), 0u);
}

}  // namespace
