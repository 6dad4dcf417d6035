/*
 * Sends the host requests that need no parameters. Three of them are sent without an id and ignore
 * the result, while RateApp registers a handler first and reports through its callbacks.
 */
#include "game/sdk/services/VynCommonService.h"

#include <memory>

#include "game/sdk/callback/CommonCallbackHandler.h"
#include "game/sdk/callback/VynCallbackManager.h"
#include "game/sdk/core/VynBridge.h"
#include "game/sdk/utils/VynGuid.h"

namespace TarvoSDK {

void VynCommonService::Vibrate() {
    VynBridge::Call("vibrate", std::nullopt, std::nullopt);
}

void VynCommonService::OpenPrivacyPolicy() {
    VynBridge::Call("openPrivacyPolicy", std::nullopt, std::nullopt);
}

void VynCommonService::OpenTermsOfService() {
    VynBridge::Call("openTermsOfService", std::nullopt, std::nullopt);
}

void VynCommonService::RateApp(VynAction onSuccess, VynFailAction onFail) {
    std::string requestId = VynGuid::NewGuid();
    // Both callbacks move into the handler, which is stored before the call so that even an
    // immediate answer can reach it.
    VynCallbackManager::Register(requestId, std::make_shared<CommonCallbackHandler>(
                                                "rate_app", std::move(onSuccess), std::move(onFail)));
    VynBridge::Call("rateApp", requestId, std::nullopt);
}

}  // namespace TarvoSDK
