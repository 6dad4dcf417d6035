/*
 * Feeds host answers as JSON text to VynCallbackManager::DispatchCallback and checks who gets
 * them, what is logged and whether the handler stays registered. An answer finds its handler by
 * requestId, and the handler's result decides the rest: close and fail end the request, while
 * show, click, reward and unknown events keep it open. Messages with the id "__event__" go to the
 * event service instead. Ad actions write to an AdLog, so a test can compare what ran and in which
 * order.
 */
#include "game/sdk/callback/VynCallbackManager.h"

#include <gtest/gtest.h>

#include "SdkTestSupport.h"
#include "game/sdk/callback/AdCallbackHandler.h"
#include "game/sdk/services/VynEventService.h"

using namespace TarvoSDK;
using engine::log::Level;

namespace {

// Records which ad actions ran, with the placement and failure details they received.
struct AdLog {
    // One entry per action in the order they ran, as "action:placement"; a failure adds code and
    // message, such as "fail:s:7:no fill".
    std::vector<std::string> events;
    // The actions hold a pointer to this AdLog, so it must stay in place and alive for as long as
    // the handler may be called.
    std::shared_ptr<AdCallbackHandler> Make(const std::string& adScene) {
        return std::make_shared<AdCallbackHandler>(
            adScene, [this](const std::string& s) { events.push_back("show:" + s); },
            [this](const std::string& s, int code, const std::string& m) {
                events.push_back("fail:" + s + ":" + std::to_string(code) + ":" + m);
            },
            [this](const std::string& s) { events.push_back("reward:" + s); },
            [this](const std::string& s) { events.push_back("click:" + s); },
            [this](const std::string& s) { events.push_back("close:" + s); });
    }
};

class CallbackDispatch : public sdktest::SdkTest {};

TEST_F(CallbackDispatch, RewardThenCloseRunsBothAndAThirdAnswerFindsNoHandler) {
    AdLog ads;
    VynCallbackManager::Register("r1", ads.Make("revive"));
    // A reward must not end the request, because the close still has to reach the same handler.
    VynCallbackManager::DispatchCallback(R"({"eventName":"rewarded_video_reward","requestId":"r1"})");
    EXPECT_TRUE(VynCallbackManager::IsRegistered("r1"));
    VynCallbackManager::DispatchCallback(R"({"eventName":"rewarded_video_close","requestId":"r1"})");
    EXPECT_FALSE(VynCallbackManager::IsRegistered("r1"));
    // The close removed "r1", so this answer only causes a warning and adds nothing to the events.
    VynCallbackManager::DispatchCallback(R"({"eventName":"rewarded_video_click","requestId":"r1"})");

    EXPECT_EQ(ads.events, (std::vector<std::string>{"reward:revive", "close:revive"}));
    EXPECT_TRUE(
        log.Has(Level::Warning, "[VynSDK] No handler for requestId=r1, eventName=rewarded_video_click"));
    EXPECT_TRUE(log.Has(Level::Info, "[VynSDK] Callback received: {\"eventName\":\"rewarded_video_reward\""));
}

TEST_F(CallbackDispatch, AdPlacementComesFromThePayloadElseFromTheRequest) {
    AdLog ads;
    VynCallbackManager::Register("r", ads.Make("request_scene"));
    // The payload is present but has no adScene; the next answer has it as null. Both fall back to
    // the placement given when the handler was made. The "x" is arbitrary: the ending of the event
    // name selects the action.
    VynCallbackManager::DispatchCallback(R"({"eventName":"x_show","requestId":"r","data":{"code":0}})");
    VynCallbackManager::DispatchCallback(
        R"({"eventName":"x_click","requestId":"r","data":{"adScene":null}})");
    VynCallbackManager::DispatchCallback(
        R"({"eventName":"x_reward","requestId":"r","data":{"adScene":"host_scene"}})");
    // Fail without payload: -1 and "Unknown error"; ends the request.
    VynCallbackManager::DispatchCallback(R"({"eventName":"x_fail","requestId":"r"})");
    EXPECT_EQ(ads.events,
              (std::vector<std::string>{"show:request_scene", "click:request_scene", "reward:host_scene",
                                        "fail:request_scene:-1:Unknown error"}));
    EXPECT_FALSE(VynCallbackManager::IsRegistered("r"));
}

TEST_F(CallbackDispatch, FailWithPayloadPassesCodeAndMessageNullMessageIsUnknownError) {
    AdLog ads;
    // Two ids are needed because a failure ends its request, and a second one under the same id
    // would find no handler.
    VynCallbackManager::Register("a", ads.Make("s"));
    VynCallbackManager::Register("b", ads.Make("s"));
    VynCallbackManager::DispatchCallback(
        R"({"eventName":"interstitial_fail","requestId":"a","data":{"code":7,"message":"no fill","success":false}})");
    // Only the missing part is replaced: the code 3 is kept while the null message becomes
    // "Unknown error".
    VynCallbackManager::DispatchCallback(
        R"({"eventName":"video_ad_fail","requestId":"b","data":{"code":3,"message":null}})");
    EXPECT_EQ(ads.events, (std::vector<std::string>{"fail:s:7:no fill", "fail:s:3:Unknown error"}));
}

TEST_F(CallbackDispatch, UnknownAdEventWarnsAndKeepsTheHandler) {
    AdLog ads;
    VynCallbackManager::Register("r", ads.Make("s"));
    VynCallbackManager::DispatchCallback(R"({"eventName":"rewarded_video_loaded","requestId":"r"})");
    VynCallbackManager::DispatchCallback(R"({"requestId":"r"})");  // no event name at all
    EXPECT_TRUE(ads.events.empty());
    EXPECT_TRUE(VynCallbackManager::IsRegistered("r"));
    EXPECT_TRUE(log.Has(Level::Warning, "[VynSDK] AdCallbackHandler: unknown event rewarded_video_loaded"));
    // Two warnings, one for the unknown name and one for the message without a name.
    EXPECT_EQ(log.Count(Level::Warning, "AdCallbackHandler: unknown event"), 2);
}

TEST_F(CallbackDispatch, PushEventNeverReachesAHandlerRegisteredUnderTheReservedId) {
    AdLog ads;
    // Registering under the reserved id succeeds in taking the place, yet push events must bypass
    // it.
    VynCallbackManager::Register("__event__", ads.Make("s"));
    int notices = 0;
    VynSDK::Events().AddOnNotice([&](const std::optional<NoticeInfo>&) { ++notices; });
    // A telling probe: an ad handler would take the "_close" ending as its own close event, so an
    // entry in the log would show that the message was routed wrongly.
    VynCallbackManager::DispatchCallback(R"({"eventName":"notice_close","requestId":"__event__"})");
    VynCallbackManager::DispatchCallback(
        R"({"eventName":"notice","requestId":"__event__","data":{"title":"t"}})");
    EXPECT_TRUE(ads.events.empty());
    // Only "notice" raises the notice; notice_close is an unknown push event and is just logged.
    EXPECT_EQ(notices, 1);
    EXPECT_TRUE(log.Has(Level::Warning, "[VynSDK] [Event] Unknown push event: notice_close"));
}

// Bad input from the host: each is logged and dropped, and the registered handler never runs.
struct BadInput {
    const char* name;
    // Null and empty text are separate cases, though both give the same message.
    std::optional<std::string> json;
    Level level;
    // A part of the expected log line, enough to tell which check stopped the input.
    const char* expected;
};

TEST_F(CallbackDispatch, BadHostInputIsLoggedAndDropped) {
    // Valid JSON for a registered id, so nothing but its size can stop it. The padding alone is
    // 1,048,576 bytes, exactly 1 MiB, and the 47 bytes around it take it over the limit.
    const std::string big =
        R"({"eventName":"x_show","requestId":"r","pad":")" + std::string(1024 * 1024, 'a') + "\"}";
    // Text that cannot be parsed, or a member of the wrong type, is an error; a readable message
    // with no usable id, or one that is too long, is a warning. Types are not converted: "7" is no
    // code and 1 is no bool. 4294967296 is 2^32, which would turn into 0 if cut to 32 bits. The
    // cases with bad data use the registered id "r", so lenient decoding would show up as an ad
    // event.
    const std::vector<BadInput> cases = {
        {"null text", std::nullopt, Level::Error, "[VynSDK] Failed to parse callback JSON"},
        {"empty text", "", Level::Error, "[VynSDK] Failed to parse callback JSON"},
        {"malformed", R"({"eventName":"x_show","requestId":"r")", Level::Error,
         "[VynSDK] JSON parse error: "},
        {"not an object", R"(["x_show","r"])", Level::Error, "JSON parse error: "},
        {"json null", "null", Level::Error, "Failed to parse callback JSON"},
        {"invalid utf-8", "{\"eventName\":\"x_show\xff\",\"requestId\":\"r\"}", Level::Error,
         "JSON parse error: "},
        {"missing id", R"({"eventName":"x_show"})", Level::Warning,
         "[VynSDK] Callback missing requestId, eventName=x_show"},
        {"null id", R"({"eventName":"x_show","requestId":null})", Level::Warning,
         "Callback missing requestId"},
        {"empty id", R"({"eventName":"x_show","requestId":""})", Level::Warning,
         "Callback missing requestId"},
        {"unknown id", R"({"eventName":"x_show","requestId":"nope"})", Level::Warning,
         "No handler for requestId=nope, eventName=x_show"},
        {"id is a number", R"({"eventName":"x_show","requestId":5})", Level::Error, "member 'requestId'"},
        {"code is text", R"({"eventName":"x_show","requestId":"r","data":{"code":"7"}})", Level::Error,
         "member 'code'"},
        {"code out of range", R"({"eventName":"x_show","requestId":"r","data":{"code":4294967296}})",
         Level::Error, "member 'code'"},
        {"success is 1", R"({"eventName":"x_show","requestId":"r","data":{"success":1}})", Level::Error,
         "member 'success'"},
        {"data is a list", R"({"eventName":"x_show","requestId":"r","data":[1]})", Level::Error,
         "member 'data'"},
        {"over 1 MiB", big, Level::Warning, "over the 1 MiB limit, starts with: {\"eventName\":\"x_show\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdLog ads;
        // Registered anew in each round so that the handler writes to this round's AdLog; the
        // previous one is already out of scope.
        VynCallbackManager::Register("r", ads.Make("s"));
        log.Clear();
        VynCallbackManager::DispatchCallback(c.json);
        EXPECT_TRUE(ads.events.empty());
        // On failure the last log line is printed, as it usually tells which check caught the
        // input instead.
        EXPECT_TRUE(log.Has(c.level, c.expected)) << (log.Lines().empty() ? "" : log.Lines().back().text);
    }
    // The oversize warning quotes only the first kilobyte.
    for (const auto& line : log.Lines()) EXPECT_LT(line.text.size(), 1200u);
}

TEST_F(CallbackDispatch, ActionMayRegisterANewRequestUnderTheSameIdWhileRunning) {
    AdLog next;
    // Only the close action is set. It registers a new handler under the id whose answer is still
    // being dispatched.
    auto first = std::make_shared<AdCallbackHandler>(
        "s", nullptr, nullptr, nullptr, nullptr,
        [&](const std::string&) { VynCallbackManager::Register("r", next.Make("again")); });
    VynCallbackManager::Register("r", first);
    // The handler returns "finished" after its action has replaced it, so removing whatever is now
    // stored under "r" would lose the new request.
    VynCallbackManager::DispatchCallback(R"({"eventName":"x_close","requestId":"r"})");
    // The close ended the first handler, not the one its action put in place.
    ASSERT_TRUE(VynCallbackManager::IsRegistered("r"));
    // A second answer shows that the new handler is not just registered but also called.
    VynCallbackManager::DispatchCallback(R"({"eventName":"x_show","requestId":"r"})");
    EXPECT_EQ(next.events, (std::vector<std::string>{"show:again"}));
}

}  // namespace
