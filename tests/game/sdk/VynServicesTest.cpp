/*
 * Checks the public services against a recording host: the method name, request id and parameter
 * text each call sends, and how answers come back. Calls that expect a later answer carry a fresh
 * id under which a handler is registered; a final answer with that id runs the caller's action and
 * removes the handler. Analytics and plain commands carry no id, and the user profile is the
 * direct return value. Push events take their own path through the event service to its
 * subscribers. Faulty input and host failures should end in the log and not reach the caller as
 * exceptions.
 */
#include <gtest/gtest.h>

#include <regex>

#include "SdkTestSupport.h"
#include "game/sdk/callback/VynCallbackManager.h"
#include "game/sdk/core/VynInitService.h"
#include "game/sdk/services/VynAdsService.h"
#include "game/sdk/services/VynAnalyticsService.h"
#include "game/sdk/services/VynCommonService.h"
#include "game/sdk/services/VynEventService.h"
#include "game/sdk/services/VynUserService.h"

using namespace TarvoSDK;
using engine::log::Level;

namespace {

class Services : public sdktest::SdkTest {};

// Tests the general shape only, without the version digit; a null id gives false and does not
// reach the dereference.
bool IsGuid(const VynText& id) {
    static const std::regex guid("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
    return id && std::regex_match(*id, guid);
}

TEST_F(Services, AdParametersAreNullOnlyWithoutPlacementAndDictionary) {
    auto& ads = VynSDK::Ads();
    ads.ShowInterstitial("", std::nullopt, nullptr, nullptr, nullptr, nullptr);
    // An empty dictionary still counts as given, so this call sends text with an empty params
    // object, unlike the nullopt call above.
    ads.ShowVideoAd("", VynParams{}, nullptr, nullptr, nullptr, nullptr);
    ads.ShowRewardedVideo("double_cash", std::nullopt, nullptr, nullptr, nullptr, nullptr, nullptr);
    ads.ShowRewardedVideo(
        "say \"hi\"\\", VynParams{{"level", 21}, {"mode", "timed"}, {"x", 0.5}, {"on", true}, {"n", nullptr}},
        nullptr, nullptr, nullptr, nullptr, nullptr);

    ASSERT_EQ(host->calls.size(), 4u);
    EXPECT_EQ(host->calls[0].method, "showInterstitial");
    EXPECT_FALSE(host->calls[0].params);  // no text at all, not "{}"
    EXPECT_EQ(host->calls[1].method, "showVideoAd");
    EXPECT_EQ(host->calls[1].params, R"({"adScene":"","params":{}})");
    EXPECT_EQ(host->calls[2].params, R"({"adScene":"double_cash"})");
    // The entries keep the order in which they were listed, and a null entry is written as null.
    // Only a null dictionary is left out as a whole.
    EXPECT_EQ(
        host->calls[3].params,
        R"({"adScene":"say \"hi\"\\","params":{"level":21,"mode":"timed","x":0.5,"on":true,"n":null}})");
    for (const auto& c : host->calls) {
        EXPECT_TRUE(IsGuid(c.requestId)) << c.requestId.value_or("<null>");
        // A handler waits under the id even though every action passed was null.
        EXPECT_TRUE(VynCallbackManager::IsRegistered(*c.requestId));
    }
    EXPECT_NE(host->calls[2].requestId, host->calls[3].requestId);
}

TEST_F(Services, AnalyticsSendsOneCallWithoutIdAndLeavesNullParametersOut) {
    auto& analytics = VynSDK::Analytics();
    analytics.TrackCustomEvent("level_start", std::nullopt);
    analytics.TrackCustomEvent("ad", VynParams{{"scene", "revive"}});
    // PassLevel and UseItem go out as ordinary custom events: the event name is fixed and the
    // struct's members become the params object.
    analytics.PassLevel(VynLevelInfo{12, 95, 100});
    analytics.UseItem(VynItemInfo{"2", "eraser", 1});
    ASSERT_EQ(host->calls.size(), 4u);
    for (const auto& c : host->calls) {
        EXPECT_EQ(c.method, "trackCustomEvent");
        EXPECT_FALSE(c.requestId);
    }
    EXPECT_EQ(host->calls[0].params, R"({"eventName":"level_start"})");
    EXPECT_EQ(host->calls[1].params, R"({"eventName":"ad","params":{"scene":"revive"}})");
    EXPECT_EQ(host->calls[2].params,
              R"({"eventName":"passLevel","params":{"levelId":12,"duration":95,"progress":100}})");
    EXPECT_EQ(host->calls[3].params,
              R"({"eventName":"useItem","params":{"itemId":"2","itemName":"eraser","count":1}})");
    // Calls without an id expect no answer, so they must leave no handler behind.
    EXPECT_EQ(VynCallbackManager::Count(), 0u);
}

TEST_F(Services, UserInfoIsTheSynchronousAnswerOrNothing) {
    host->profile = R"({"country":"br","language":"pt","whiteApp":1})";
    auto user = VynSDK::User().GetUserInfo();
    ASSERT_TRUE(user);
    EXPECT_EQ(user->Country, "br");
    EXPECT_TRUE(user->IsWhiteApp());
    ASSERT_EQ(host->calls.size(), 1u);
    EXPECT_FALSE(host->calls[0].requestId);
    EXPECT_FALSE(host->calls[0].params);

    // Null and empty text are treated alike: a warning and no profile, without a parse attempt.
    for (const VynText& bad : {VynText{}, VynText{""}}) {
        host->profile = bad;
        log.Clear();
        EXPECT_FALSE(VynSDK::User().GetUserInfo());
        EXPECT_TRUE(log.Has(Level::Warning, "[VynSDK] GetUserInfo returned empty response"));
    }
    // Text is present but country has the wrong type, so this takes the parse error path and not
    // the empty response warning.
    host->profile = "{\"country\":3}";
    EXPECT_FALSE(VynSDK::User().GetUserInfo());
    EXPECT_TRUE(log.Has(Level::Error, "JSON parse error: "));
}

TEST_F(Services, CommonCallsAndRateAppAnswers) {
    auto& common = VynSDK::Common();
    common.Vibrate();
    common.OpenPrivacyPolicy();
    common.OpenTermsOfService();
    int ok = 0;
    std::string failure;
    common.RateApp([&] { ++ok; },
                   [&](int code, const std::string& m) { failure = std::to_string(code) + m; });
    common.RateApp([&] { ++ok; },
                   [&](int code, const std::string& m) { failure = std::to_string(code) + m; });
    // Three plain commands and two rating requests; the last two have separate ids, so each can be
    // answered differently below.
    ASSERT_EQ(host->calls.size(), 5u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(host->calls[i].requestId);
        EXPECT_FALSE(host->calls[i].params);
    }
    EXPECT_EQ(host->calls[0].method, "vibrate");
    EXPECT_EQ(host->calls[1].method, "openPrivacyPolicy");
    EXPECT_EQ(host->calls[2].method, "openTermsOfService");
    EXPECT_EQ(host->calls[3].method, "rateApp");
    EXPECT_FALSE(host->calls[3].params);
    // Goes straight to the callback manager, past the router and its pump, so the action runs
    // before this call returns. The success answer carries no data object and is still accepted.
    VynCallbackManager::DispatchCallback(R"({"eventName":"rate_app_success","requestId":")" +
                                         *host->calls[3].requestId + "\"}");
    VynCallbackManager::DispatchCallback(R"({"eventName":"rate_app_fail","requestId":")" +
                                         *host->calls[4].requestId +
                                         R"(","data":{"code":2,"message":"later"}})");
    EXPECT_EQ(ok, 1);
    // Code 2 followed directly by the message "later", which shows that both reach the failure
    // action.
    EXPECT_EQ(failure, "2later");
    // Success and failure are both final answers, and each removes its handler.
    EXPECT_EQ(VynCallbackManager::Count(), 0u);
}

TEST_F(Services, InitSucceedsOnlyOnInitSuccessAndAccessorsWarnUntilThen) {
    int ok = 0, failed = 0;
    VynSDK::Init(
        VynSDKConfig{}, [&] { ++ok; }, [&](int, const std::string&) { ++failed; });
    EXPECT_TRUE(log.Has(Level::Info, "[VynSDK] SDK init with IsMock=False"));
    EXPECT_TRUE(log.Has(Level::Info, "[VynSDK] VynSDKCallback Object created"));
    ASSERT_EQ(host->calls.size(), 1u);
    EXPECT_EQ(host->calls[0].method, "init");
    EXPECT_EQ(host->calls[0].params, R"({"engineType":"sdl"})");
    ASSERT_TRUE(IsGuid(host->calls[0].requestId));

    VynSDK::Common().Vibrate();  // before init: warns but still calls
    EXPECT_TRUE(log.Has(Level::Warning, "[VynSDK] SDK not initialized. Call VynSDK.Init() first."));
    EXPECT_EQ(host->calls.size(), 2u);
    log.Clear();
    // This accessor does not warn before init, so subscribers can be added early.
    VynSDK::Events();
    EXPECT_FALSE(log.Has(Level::Warning, "SDK not initialized"));

    // The host answers through the receiver; delivery waits for the frame's pump.
    VynMessageRouter::Post(
        "VynSDKCallback", "OnEvent",
        R"({"eventName":"init_success","requestId":")" + *host->calls[0].requestId + "\"}");
    // The post has only queued the answer; the state changes when Pump delivers it.
    EXPECT_FALSE(VynInitService::IsInitialized());
    VynMessageRouter::Pump();
    EXPECT_TRUE(VynInitService::IsInitialized());
    EXPECT_EQ(ok, 1);
    EXPECT_TRUE(log.Has(Level::Info, "[VynSDK] SDK initialized successfully"));
    log.Clear();
    // The same kind of accessor that warned before init must now stay quiet.
    VynSDK::User();
    EXPECT_FALSE(log.Has(Level::Warning, "SDK not initialized"));
}

TEST_F(Services, InitFailLeavesTheSdkUninitialised) {
    std::string failure;
    VynSDK::Init(VynSDKConfig{}, nullptr,
                 [&](int code, const std::string& m) { failure = std::to_string(code) + ":" + m; });
    // Same route as a successful init, but with a code and a message that go both to the failure
    // action and to the log.
    VynCallbackManager::DispatchCallback(R"({"eventName":"init_fail","requestId":")" +
                                         *host->calls[0].requestId +
                                         R"(","data":{"code":9,"message":"bad key"}})");
    EXPECT_EQ(failure, "9:bad key");
    EXPECT_FALSE(VynInitService::IsInitialized());
    EXPECT_TRUE(log.Has(Level::Error, "[VynSDK] SDK initialization failed: 9 - bad key"));
}

TEST_F(Services, HostFailureIsLoggedAndGivesNothing) {
    host->failWith = "java.lang.IllegalStateException: host gone";
    // The failure stops at the bridge: the caller gets an empty result and the host's text is kept
    // in the log.
    EXPECT_FALSE(VynSDK::User().GetUserInfo());
    EXPECT_TRUE(log.Has(
        Level::Error,
        "[VynSDK] JNI call failed: method=getUserInfo, error=java.lang.IllegalStateException: host gone"));
    // With no host installed the bridge behaves the same way, logging the method name and
    // returning nothing.
    VynBridge::SetHost(nullptr);
    EXPECT_FALSE(VynBridge::Call("vibrate", std::nullopt, std::nullopt));
    EXPECT_TRUE(log.Has(Level::Error, "JNI call failed: method=vibrate, error="));
}

TEST_F(Services, NoticePushEventsReachSubscribers) {
    auto& events = VynSDK::Events();
    std::vector<std::optional<NoticeInfo>> seen;
    // The returned handle is what RemoveOnNotice needs later to end this subscription.
    auto sub = events.AddOnNotice([&](const std::optional<NoticeInfo>& n) { seen.push_back(n); });
    events.Dispatch(
        R"({"eventName":"notice","requestId":"__event__","data":{"title":"T","content":"C","userId":"u"}})");
    events.Dispatch(R"({"eventName":"notice","requestId":"__event__"})");
    events.Dispatch(R"({"eventName":"notice","data":null})");
    ASSERT_EQ(seen.size(), 3u);
    ASSERT_TRUE(seen[0]);
    EXPECT_EQ(seen[0]->Title, "T");
    EXPECT_EQ(seen[0]->Content, "C");
    EXPECT_FALSE(seen[1]);  // "notice" without "data" raises with nothing
    EXPECT_FALSE(seen[2]);
    events.RemoveOnNotice(sub);
    // After the removal this event reaches nobody, so the count stays at three.
    events.Dispatch(R"({"eventName":"notice","data":{"title":"T"}})");
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(Services, BadPushEventsAreLoggedAndDropped) {
    auto& events = VynSDK::Events();
    int calls = 0;
    events.AddOnNotice([&](const std::optional<NoticeInfo>&) { ++calls; });
    // One faulty push text with the log level and the part of the message it must produce.
    struct Bad {
        std::string json;
        Level level;
        const char* text;
    };
    // Unknown names give a warning, broken structure an error. A numeric name is turned into text,
    // so 7 is reported as "7", and a missing name reads as empty. The byte c3 opens a two-byte
    // UTF-8 sequence that the closing quote does not complete, so parsing fails. The last text is
    // 1048576 + 1 bytes long, one over the limit, and is dropped for its size.
    const std::vector<Bad> cases = {
        {R"({"eventName":"promo"})", Level::Warning, "[VynSDK] [Event] Unknown push event: promo"},
        {R"({"eventName":7})", Level::Warning, "[Event] Unknown push event: 7"},
        {R"({"data":{}})", Level::Warning, "[Event] Unknown push event: "},
        {R"({"eventName":"notice","data":{"title":5}})", Level::Error,
         "[VynSDK] [Event] Dispatch error: member 'title'"},
        {R"({"eventName":"notice","data":"text"})", Level::Error,
         "[Event] Dispatch error: expected an object"},
        {R"([1,2])", Level::Error, "[Event] Dispatch error: expected an object"},
        {"{\"eventName\":\"notice\xc3\"}", Level::Error, "[Event] Dispatch error: "},
        {"{", Level::Error, "[Event] Dispatch error: "},
        {std::string(kMaxHostText + 1, ' '), Level::Warning,
         "[Event] Dropped: 1048577 bytes is over the 1 MiB limit"},
    };
    for (const auto& c : cases) {
        // Cut to 60 characters so that the oversized case does not flood the failure output.
        SCOPED_TRACE(c.json.substr(0, 60));
        // Each case must find its own message, not one left by the case before.
        log.Clear();
        events.Dispatch(c.json);
        EXPECT_TRUE(log.Has(c.level, c.text)) << (log.Lines().empty() ? "" : log.Lines().back().text);
    }
    // None of the faulty texts may reach the subscriber, not even the three that carry the name
    // "notice" in readable form.
    EXPECT_EQ(calls, 0);
}

TEST_F(Services, ThrowingSubscriberIsReportedAsADispatchError) {
    // The exception must not leave Dispatch, since game code that feeds in host text would
    // otherwise fail because of one subscriber. Its text ends up in the same error line as a parse
    // failure.
    VynSDK::Events().AddOnNotice(
        [](const std::optional<NoticeInfo>&) { throw std::runtime_error("subscriber broke"); });
    VynSDK::Events().Dispatch(R"({"eventName":"notice"})");
    EXPECT_TRUE(log.Has(Level::Error, "[Event] Dispatch error: subscriber broke"));
}

}  // namespace
