#pragma once
#include <string>

#include "game/sdk/core/VynScriptedHost.h"

namespace TarvoSDK {

// The host stand-in used when VynBridge::UseMock is set. Log lines say "[Mock]".
class VynEditorMock {
public:
    static VynText HandleCall(const std::string& method, const VynText& requestId, const VynText& jsonParams);
    // Drops answers still waiting (tests).
    static void Reset();
    // Where the mock's answers wait (the composition root's timers, or a test's).
    static void SetTimers(engine::Timers* timers);

private:
    static VynScriptedHost& Host();
};

}  // namespace TarvoSDK
