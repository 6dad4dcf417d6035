/*
 * Turns the game's ad, analytics, profile and common requests into VynBridge calls, each made of a
 * method name, an optional request id and optional JSON text. Ads and the rating request are
 * answered through a handler held by VynCallbackManager under the request id, so the handler is
 * registered before the call goes out. Analytics, vibration and the two document pages send no id
 * and ignore what the call returns. GetUserInfo is the one request here that reads its answer from
 * the return value.
 */
#include <memory>

#include "game/sdk/callback/AdCallbackHandler.h"
#include "game/sdk/callback/CommonCallbackHandler.h"
#include "game/sdk/callback/VynCallbackManager.h"
#include "game/sdk/core/VynBridge.h"
#include "game/sdk/services/VynAdsService.h"
#include "game/sdk/services/VynAnalyticsService.h"
#include "game/sdk/services/VynCommonService.h"
#include "game/sdk/services/VynUserService.h"
#include "game/sdk/utils/VynGuid.h"
#include "game/sdk/utils/VynJsonModels.h"
#include "game/sdk/utils/VynJsonUtil.h"
#include "game/sdk/utils/VynLogUtil.h"

namespace TarvoSDK {

void VynAdsService::ShowRewardedVideo(const std::string& adScene, const std::optional<VynParams>& parameters,
                                      VynAdAction onShow, VynAdFailAction onFail, VynAdAction onReward,
                                      VynAdAction onClick, VynAdAction onClose) {
    // Only this ad kind hands a reward callback on to ShowAd.
    ShowAd("showRewardedVideo", adScene, parameters, std::move(onShow), std::move(onFail), std::move(onReward),
           std::move(onClick), std::move(onClose));
}

void VynAdsService::ShowInterstitial(const std::string& adScene, const std::optional<VynParams>& parameters,
                                     VynAdAction onShow, VynAdFailAction onFail, VynAdAction onClick,
                                     VynAdAction onClose) {
    // The nullptr fills the onReward place. The reward, click and close callbacks share one type,
    // so arguments in the wrong order would still compile.
    ShowAd("showInterstitial", adScene, parameters, std::move(onShow), std::move(onFail), nullptr, std::move(onClick),
           std::move(onClose));
}

void VynAdsService::ShowVideoAd(const std::string& adScene, const std::optional<VynParams>& parameters,
                                VynAdAction onShow, VynAdFailAction onFail, VynAdAction onClick, VynAdAction onClose) {
    ShowAd("showVideoAd", adScene, parameters, std::move(onShow), std::move(onFail), nullptr, std::move(onClick),
           std::move(onClose));
}

void VynAdsService::ShowAd(const std::string& method, const std::string& adScene,
                           const std::optional<VynParams>& parameters, VynAdAction onShow, VynAdFailAction onFail,
                           VynAdAction onReward, VynAdAction onClick, VynAdAction onClose) {
    std::string requestId = VynGuid::NewGuid();
    // Registered before the call, so an answer that arrives while Call is still running finds its
    // handler. The callbacks are moved into the handler and must not be used below this point.
    VynCallbackManager::Register(requestId, std::make_shared<AdCallbackHandler>(adScene, std::move(onShow),
                                                                                std::move(onFail), std::move(onReward),
                                                                                std::move(onClick), std::move(onClose)));
    VynText json;
    // Scene "shop" without a dictionary gives {"adScene":"shop"}. An empty scene with a dictionary
    // still writes "adScene":"", and with neither the text stays null.
    if (parameters || !adScene.empty()) {
        json::Ordered obj = json::Ordered::object();
        obj["adScene"] = adScene;
        if (parameters) obj["params"] = json::Write(*parameters);
        json = json::Dump(obj);
    }
    VynBridge::Call(method, requestId, json);
}

void VynAnalyticsService::TrackCustomEvent(const std::string& eventName, const std::optional<VynParams>& parameters) {
    json::Ordered obj = json::Ordered::object();
    obj["eventName"] = eventName;
    // A missing dictionary leaves "params" out, while an empty one is sent as "params":{}.
    if (parameters) obj["params"] = json::Write(*parameters);
    VynBridge::Call("trackCustomEvent", std::nullopt, json::Dump(obj));
}

void VynAnalyticsService::TrackTrans(const std::string& eventName, const VynLevelInfo& info) {
    json::Ordered obj = json::Ordered::object();
    obj["eventName"] = eventName;
    obj["params"] = json::Write(info);
    VynBridge::Call("trackCustomEvent", std::nullopt, json::Dump(obj));
}

void VynAnalyticsService::TrackTrans(const std::string& eventName, const VynItemInfo& info) {
    json::Ordered obj = json::Ordered::object();
    obj["eventName"] = eventName;
    // Null texts are left out: an item with only ItemId "hint" and Count 2 becomes
    // {"itemId":"hint","count":2}.
    obj["params"] = json::Write(info);
    VynBridge::Call("trackCustomEvent", std::nullopt, json::Dump(obj));
}

std::optional<VynUserModel> VynUserService::GetUserInfo() {
    VynText answer = VynBridge::Call("getUserInfo", std::nullopt, std::nullopt);
    if (!answer || answer->empty()) {
        VynLogUtil::LogWarning("GetUserInfo returned empty response");
        return std::nullopt;
    }
    // Checked before parsing, because FromJson puts the whole text in its error log. Here only the
    // start of an oversized answer is logged.
    if (answer->size() > kMaxHostText) {
        VynLogUtil::LogWarning(std::string("GetUserInfo dropped: ")
                                   .append(std::to_string(answer->size()))
                                   .append(" bytes is over the 1 MiB limit, starts with: ")
                                   .append(FirstKilobyte(*answer)));
        return std::nullopt;
    }
    return VynJsonUtil::FromJson<VynUserModel>(answer);
}

void VynCommonService::Vibrate() { VynBridge::Call("vibrate", std::nullopt, std::nullopt); }
void VynCommonService::OpenPrivacyPolicy() { VynBridge::Call("openPrivacyPolicy", std::nullopt, std::nullopt); }
void VynCommonService::OpenTermsOfService() { VynBridge::Call("openTermsOfService", std::nullopt, std::nullopt); }

void VynCommonService::RateApp(VynAction onSuccess, VynFailAction onFail) {
    std::string requestId = VynGuid::NewGuid();
    // The handler must be in place under this id before the call below, since the id is the only
    // link between the request and its two callbacks.
    VynCallbackManager::Register(requestId,
                                 std::make_shared<CommonCallbackHandler>("rate_app", std::move(onSuccess), std::move(onFail)));
    VynBridge::Call("rateApp", requestId, std::nullopt);
}

}  // namespace TarvoSDK
