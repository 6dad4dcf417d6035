#pragma once
#include "game/sdk/callback/IVynCallbackHandler.h"
#include "game/sdk/core/VynSDKConfig.h"

namespace TarvoSDK {

class VynInitService {
public:
    // Sends "init"; the SDK counts as initialised once the host answers "init_success".
    static void Init(const VynSDKConfig& config, VynAction onSuccess, VynFailAction onFail);
    static bool IsInitialized() { return _initialized; }
    static void Reset() { _initialized = false; }

private:
    static bool _initialized;
};

}  // namespace TarvoSDK
