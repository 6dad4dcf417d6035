#pragma once
#include "game/sdk/callback/IVynCallbackHandler.h"

namespace TarvoSDK {

class VynCommonService {
public:
    void Vibrate();
    void OpenPrivacyPolicy();
    void OpenTermsOfService();
    // Answered by "rate_app_success" or "rate_app_fail".
    void RateApp(VynAction onSuccess, VynFailAction onFail);
};

}  // namespace TarvoSDK
