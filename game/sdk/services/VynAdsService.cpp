/*
 * Shows the three kinds of ad through one shared path. Each public method picks the host's method
 * name and passes its callbacks to ShowAd, which stores them in a handler under a new request id
 * and then calls the bridge with that id. Nothing is returned, so the caller learns the outcome
 * only through the callbacks.
 */
#include "game/sdk/services/VynAdsService.h"

#include <memory>

#include "game/sdk/callback/AdCallbackHandler.h"
#include "game/sdk/callback/VynCallbackManager.h"
#include "game/sdk/core/VynBridge.h"
#include "game/sdk/utils/VynGuid.h"
#include "game/sdk/utils/VynJsonModels.h"

namespace TarvoSDK {

void VynAdsService::ShowRewardedVideo(const std::string& adScene, const std::optional<VynParams>& parameters,
                                      VynAdAction onShow, VynAdFailAction onFail, VynAdAction onReward,
                                      VynAdAction onClick, VynAdAction onClose) {
    ShowAd("showRewardedVideo", adScene, parameters, std::move(onShow), std::move(onFail),
           std::move(onReward), std::move(onClick), std::move(onClose));
}

void VynAdsService::ShowInterstitial(const std::string& adScene, const std::optional<VynParams>& parameters,
                                     VynAdAction onShow, VynAdFailAction onFail, VynAdAction onClick,
                                     VynAdAction onClose) {
    // Interstitials take no reward callback, so nullptr keeps the later arguments in their places.
    ShowAd("showInterstitial", adScene, parameters, std::move(onShow), std::move(onFail), nullptr,
           std::move(onClick), std::move(onClose));
}

void VynAdsService::ShowVideoAd(const std::string& adScene, const std::optional<VynParams>& parameters,
                                VynAdAction onShow, VynAdFailAction onFail, VynAdAction onClick,
                                VynAdAction onClose) {
    ShowAd("showVideoAd", adScene, parameters, std::move(onShow), std::move(onFail), nullptr,
           std::move(onClick), std::move(onClose));
}

void VynAdsService::ShowAd(const std::string& method, const std::string& adScene,
                           const std::optional<VynParams>& parameters, VynAdAction onShow,
                           VynAdFailAction onFail, VynAdAction onReward, VynAdAction onClick,
                           VynAdAction onClose) {
    // A new id for each call keeps two ads of the same scene apart.
    std::string requestId = VynGuid::NewGuid();
    VynCallbackManager::Register(requestId, std::make_shared<AdCallbackHandler>(
                                                adScene, std::move(onShow), std::move(onFail),
                                                std::move(onReward), std::move(onClick), std::move(onClose)));
    // This variable does not get in the way of json::Ordered below, because a name before :: is
    // looked up only as a namespace or type.
    VynText json;
    if (parameters || !adScene.empty()) {
        json::Ordered obj = json::Ordered::object();
        obj["adScene"] = adScene;
        // The dictionary is nested as an object, not as quoted text:
        // {"adScene":"shop","params":{"level":3}}.
        if (parameters) obj["params"] = json::Write(*parameters);
        json = json::Dump(obj);
    }
    VynBridge::Call(method, requestId, json);
}

}  // namespace TarvoSDK
