#pragma once
#include <memory>
#include <string>

#include "game/sdk/core/IVynHost.h"

namespace TarvoSDK {

// The single call from the game to its host.
class VynBridge {
public:
    // When true every call goes to VynEditorMock.
    static bool UseMock;

    // method, request id and parameters reach the host as given (missing stays missing).
    // Returns the host's synchronous result; missing on failure, which is logged as
    // "JNI call failed: method=<m>, error=<why>".
    static VynText Call(const std::string& method, const VynText& requestId, const VynText& jsonParams);

    // The host of this build (the app installs it at start-up); nullptr removes it.
    static void SetHost(std::shared_ptr<IVynHost> host);
    static IVynHost* Host();

    static void Reset();
};

}  // namespace TarvoSDK
