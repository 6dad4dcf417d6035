#pragma once
#include <string>

#include "game/sdk/utils/VynText.h"

namespace TarvoSDK {

// What one host call gave: the synchronous result (may be missing), or why the call failed.
struct VynHostResult {
    VynText Value;
    VynText Error;

    static VynHostResult Ok(VynText value) { return {std::move(value), std::nullopt}; }
    static VynHostResult Failed(std::string why) { return {std::nullopt, std::move(why)}; }
};

// The host application as the bridge sees it. Implemented below the SDK: the desktop host,
// the phone's JNI bridge; the mock sits beside them. Called on the main thread only. Answers
// come back as messages posted to VynMessageRouter ("VynSDKCallback", "OnEvent").
class IVynHost {
public:
    virtual ~IVynHost() = default;
    virtual VynHostResult Call(const std::string& method, const VynText& requestId,
                               const VynText& jsonParams) = 0;
};

}  // namespace TarvoSDK
