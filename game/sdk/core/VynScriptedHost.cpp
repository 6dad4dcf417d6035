/*
 * Plays the host's part locally: HandleCall picks a fixed script by method name, builds each
 * answer as JSON and lets it wait on the timers. When a delay ends, the answer is posted to
 * VynMessageRouter like a real host's, so the game sees it at the next Pump. _pending holds the
 * ids still waiting, while _adAnswers remembers those of the latest ad call so that SkipAd can end
 * it early.
 */
#include "game/sdk/core/VynScriptedHost.h"

#include "game/sdk/callback/VynCallbackData.h"
#include "game/sdk/callback/VynCallbackReceiver.h"
#include "game/sdk/core/VynMessageRouter.h"
#include "game/sdk/utils/VynJsonModels.h"
#include "game/sdk/utils/VynLogUtil.h"

namespace TarvoSDK {

namespace {
constexpr int kNoFillCode = 3;
// Seconds until the single failure answer when ads are set to fail.
constexpr double kFailDelay = 1.0;
}  // namespace

VynScriptedHost::VynScriptedHost(std::string logPrefix, ProfileSource profile, engine::Timers* timers)
    : _prefix(std::move(logPrefix)), _profile(std::move(profile)), _timers(timers) {}

VynScriptedHost::~VynScriptedHost() {
    // Waiting timer calls capture this object, so they must be cancelled before it goes. The
    // timers therefore have to outlive the host while answers are waiting.
    CancelPending();
}

void VynScriptedHost::CancelPending() {
    // _timers needs no null check here: ids enter _pending only when timers are set, and SetTimers
    // empties the set before it switches.
    for (auto id : _pending) _timers->Cancel(id);
    _pending.clear();
    _adAnswers.clear();
}

bool VynScriptedHost::SkipAd() {
    bool waiting = false;
    for (auto id : _adAnswers)
        if (_pending.erase(id) > 0) {
            _timers->Cancel(id);
            waiting = true;
        }
    _adAnswers.clear();
    if (!waiting) return false;
    Log("Ad skipped, dispatching callback: " + _adFailJson);
    // Uses the failure text prepared by AnswerAd, which carries the ad's own request id, so it
    // reaches the handler of that request.
    VynMessageRouter::Post(std::string(VynCallbackReceiver::ObjectName),
                           std::string(VynCallbackReceiver::MethodName), _adFailJson);
    return true;
}

void VynScriptedHost::SetTimers(engine::Timers* timers) {
    if (timers == _timers) return;
    // Must run while _timers still points to the old timers, because the waiting ids belong to
    // them.
    CancelPending();
    _timers = timers;
}

void VynScriptedHost::Log(std::string_view text) const {
    VynLogUtil::Log(std::string(_prefix).append(" ").append(text));
}

VynUserModel VynScriptedHost::MockProfile() {
    VynUserModel user;
    user.UserId = "mock_10001";
    user.Country = "US";
    user.Language = "en";
    user.Currency = "USD";
    user.Channel = "google";
    user.TimeZone = "America/New_York";
    user.Model = "Editor";
    user.Brand = "desktop";
    user.WhiteApp = 0;
    return user;
}

std::string VynScriptedHost::ExtractAdScene(const VynText& jsonParams) {
    if (!jsonParams || jsonParams->empty()) return {};
    const std::string& text = *jsonParams;
    size_t key = text.find("\"adScene\"");
    if (key == std::string::npos) return {};
    // The quoted key is 9 characters long, so the search starts just past it. In
    // {"adScene":"shop"} the key is at 1, the colon at 10 and the quotes at 11 and 16, which gives
    // the 4 characters from 12: shop.
    size_t colon = text.find(':', key + 9);
    if (colon == std::string::npos) return {};
    size_t open = text.find('"', colon + 1);
    if (open == std::string::npos) return {};
    size_t close = text.find('"', open + 1);
    if (close == std::string::npos) return {};
    return text.substr(open + 1, close - open - 1);
}

std::string VynScriptedHost::AnswerJson(std::string_view eventName, const VynText& requestId,
                                        const std::string& adScene, bool failed) const {
    // Built with the JSON writer: a quote or backslash in a name still gives valid JSON.
    VynCallbackData data;
    data.EventName = std::string(eventName);
    // A missing request id is sent as an empty text.
    data.RequestId = requestId.value_or("");
    // Failure carries kNoFillCode, a message and false; success carries 0, an empty message and
    // true. Both name the placement.
    data.Data = failed ? VynCallbackDataPayload{kNoFillCode, std::string("no ad to show"), adScene, false}
                       : VynCallbackDataPayload{0, std::string(), adScene, true};
    return json::Dump(json::Write(data));
}

void VynScriptedHost::AnswerAd(std::string_view kind,
                               std::initializer_list<std::pair<double, std::string_view>> events,
                               const VynText& requestId, const VynText& jsonParams) {
    const std::string scene = ExtractAdScene(jsonParams);
    std::vector<Answer> list;
    // A failing ad gets one answer in place of its whole script, with no "show" before it.
    if (_failAds) {
        list.push_back({kFailDelay, AnswerJson(std::string(kind) + "_fail", requestId, scene, true)});
    } else {
        for (const auto& [delay, name] : events) list.push_back({delay, AnswerJson(name, requestId, scene)});
    }
    // Takes the last entry as the end of the ad, so the events must be listed by rising delay and
    // never be empty: 2.5 for a rewarded video, 1.0 for a failure. It has to be read before the
    // list is moved into Schedule.
    const double seconds = list.back().Delay;
    // Prepared now because SkipAd no longer has the request id or the placement.
    _adFailJson = AnswerJson(std::string(kind) + "_fail", requestId, scene, true);
    _adAnswers = Schedule(std::move(list));
    // No receiver, no answer: nothing would ever end the ad.
    if (_onAdStarted && VynCallbackReceiver::Instance()) _onAdStarted(scene, seconds);
}

std::vector<engine::Timers::Id> VynScriptedHost::Schedule(std::vector<Answer> answers) {
    std::vector<engine::Timers::Id> ids;
    if (!VynCallbackReceiver::Instance()) {
        VynLogUtil::LogError(_prefix + " VynCallbackReceiver.Instance is null, cannot schedule callbacks");
        return ids;
    }
    if (!_timers) {
        VynLogUtil::LogError(_prefix + " no timers are set: answers are posted without their delay");
        // Without timers the answers go out in list order and no ids are returned, so SkipAd finds
        // nothing to cancel.
        for (auto& answer : answers) {
            Log("Dispatching callback: " + answer.Json);
            VynMessageRouter::Post(std::string(VynCallbackReceiver::ObjectName),
                                   std::string(VynCallbackReceiver::MethodName), std::move(answer.Json));
        }
        return ids;
    }
    // All answers of one call start waiting now, each for its own delay.
    for (auto& answer : answers) {
        // The function needs its own id, which is known only after After returns. The shared slot
        // is filled then and read when the function runs.
        auto id = std::make_shared<engine::Timers::Id>(0);
        // The host cancels what it scheduled when it goes, so the calls need no owner.
        *id = _timers->After(
            engine::Lifetime::Unowned(), answer.Delay, [this, id, text = std::move(answer.Json)]() mutable {
                // Removed before posting, so _pending holds only undelivered answers and nothing
                // tries to cancel this one later.
                _pending.erase(*id);
                Log("Dispatching callback: " + text);
                VynMessageRouter::Post(std::string(VynCallbackReceiver::ObjectName),
                                       std::string(VynCallbackReceiver::MethodName), std::move(text));
            });
        _pending.insert(*id);
        ids.push_back(*id);
    }
    return ids;
}

VynText VynScriptedHost::HandleCall(const std::string& method, const VynText& requestId,
                                    const VynText& jsonParams) {
    Log(std::string("method=")
            .append(method)
            .append(", requestId=")
            .append(OrEmpty(requestId))
            .append(", params=")
            .append(OrEmpty(jsonParams)));

    // For calls that are not ads: the ids from Schedule are dropped, so SkipAd cannot touch these
    // answers, though CancelPending still can.
    auto answers = [&](std::initializer_list<std::pair<double, std::string_view>> events,
                       const std::string& scene) {
        std::vector<Answer> list;
        for (const auto& [delay, name] : events) list.push_back({delay, AnswerJson(name, requestId, scene)});
        Schedule(std::move(list));
    };

    if (method == "init") {
        answers({{0.5, "init_success"}}, "");
    } else if (method == "showRewardedVideo") {
        AnswerAd("rewarded_video",
                 {{0.3, "rewarded_video_show"},
                  {1.5, "rewarded_video_reward"},
                  {2.0, "rewarded_video_click"},
                  {2.5, "rewarded_video_close"}},
                 requestId, jsonParams);
    } else if (method == "showInterstitial") {
        AnswerAd("interstitial",
                 {{0.3, "interstitial_show"}, {1.5, "interstitial_click"}, {2.0, "interstitial_close"}},
                 requestId, jsonParams);
    } else if (method == "showVideoAd") {
        AnswerAd("video_ad", {{0.3, "video_ad_show"}, {1.5, "video_ad_click"}, {2.0, "video_ad_close"}},
                 requestId, jsonParams);
    } else if (method == "rateApp") {
        answers({{1.0, "rate_app_success"}}, "");
    } else if (method == "getUserInfo") {
        // The one method answered through the return value; nothing is scheduled for it. The
        // profile is asked for anew on each call.
        return json::Dump(json::Write(_profile()));
    } else if (method == "vibrate") {
        Log("Device vibrate triggered");
    } else if (method == "mockPushEvent") {
        json::Ordered event = json::Ordered::object();
        // The name of the event to imitate is read from the "adScene" field of the parameters.
        event["eventName"] = ExtractAdScene(jsonParams);
        event["requestId"] = kPushEventRequestId;
        event["data"] = {{"userId", "mock_10001"},
                         {"message", "mock event"},
                         {"title", "Mock Notice"},
                         {"content", "This is a mock notice"}};
        Schedule({{0.5, json::Dump(event)}});
    } else {
        Log(method + " called (no callback)");
    }
    // A missing result is normal here: answers, if there are any, come later through the router.
    return std::nullopt;
}

}  // namespace TarvoSDK
