#pragma once
#include "game/sdk/callback/IVynCallbackHandler.h"
#include "game/sdk/core/VynSDKConfig.h"

namespace TarvoSDK {

class VynAdsService;
class VynAnalyticsService;
class VynUserService;
class VynCommonService;
class VynEventService;

// The SDK's front door. User, Ads, Analytics and Common warn when used before "init_success"
// but never block; Events does not warn (push subscriptions may come first).
class VynSDK {
public:
    static void Init(const VynSDKConfig& config, VynAction onSuccess, VynFailAction onFail);

    static VynUserService& User();
    static VynAdsService& Ads();
    static VynAnalyticsService& Analytics();
    static VynCommonService& Common();
    static VynEventService& Events();

    static void CheckInitialized();

    // Tests: forget every request, subscriber, receiver and host setting.
    static void Reset();
};

}  // namespace TarvoSDK
