#pragma once
#include <string>

namespace TarvoSDK {

// Sent to the host at initialisation.
struct VynSDKConfig {
    std::string EngineType = "sdl";  // "engineType"
    bool IsMock = false;             // never serialised: routes every call to the mock
};

}  // namespace TarvoSDK
