/*
 * Ties the SDK together: Init sets up the receiver and sends the init request, and the accessors
 * hand out services from one shared set. Those services are built together on first access and
 * live until the program ends, so references to them stay valid across Reset.
 */
#include "game/sdk/core/VynSDK.h"

#include "game/sdk/callback/VynCallbackManager.h"
#include "game/sdk/callback/VynCallbackReceiver.h"
#include "game/sdk/core/VynBridge.h"
#include "game/sdk/core/VynEditorMock.h"
#include "game/sdk/core/VynInitService.h"
#include "game/sdk/core/VynMessageRouter.h"
#include "game/sdk/services/VynAdsService.h"
#include "game/sdk/services/VynAnalyticsService.h"
#include "game/sdk/services/VynCommonService.h"
#include "game/sdk/services/VynEventService.h"
#include "game/sdk/services/VynUserService.h"
#include "game/sdk/utils/VynLogUtil.h"

namespace TarvoSDK {

namespace {
struct Services {
    VynUserService User;
    VynAdsService Ads;
    VynAnalyticsService Analytics;
    VynCommonService Common;
    VynEventService Events;
};

Services& All() {
    static Services services;
    return services;
}
}  // namespace

void VynSDK::Init(const VynSDKConfig& config, VynAction onSuccess, VynFailAction onFail) {
    // Comes first because a scripted host refuses to schedule answers while there is no receiver;
    // the "init" answer would be dropped.
    VynCallbackReceiver::AutoCreate();
    VynInitService::Init(config, std::move(onSuccess), std::move(onFail));
}

VynUserService& VynSDK::User() {
    CheckInitialized();
    return All().User;
}

VynAdsService& VynSDK::Ads() {
    CheckInitialized();
    return All().Ads;
}

VynAnalyticsService& VynSDK::Analytics() {
    CheckInitialized();
    return All().Analytics;
}

VynCommonService& VynSDK::Common() {
    CheckInitialized();
    return All().Common;
}

VynEventService& VynSDK::Events() {
    return All().Events;
}

void VynSDK::CheckInitialized() {
    // Only logs; the accessor still returns its service.
    if (!VynInitService::IsInitialized())
        VynLogUtil::LogWarning("SDK not initialized. Call VynSDK.Init() first.");
}

void VynSDK::Reset() {
    VynCallbackManager::Reset();
    VynCallbackReceiver::Reset();
    VynMessageRouter::Reset();
    VynInitService::Reset();
    VynBridge::Reset();
    VynEditorMock::Reset();
    // The services are never rebuilt, so event subscribers have to be removed from the existing
    // object. This call also builds the set if nothing has used it yet.
    All().Events.ClearSubscribers();
}

}  // namespace TarvoSDK
