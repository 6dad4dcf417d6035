/*
 * Forwards to one shared VynScriptedHost, built on first use with the mock profile and no timers.
 * Reset drops its waiting answers but keeps the timers it was given.
 */
#include "game/sdk/core/VynEditorMock.h"

namespace TarvoSDK {

VynScriptedHost& VynEditorMock::Host() {
    static VynScriptedHost host("[Mock]", &VynScriptedHost::MockProfile);
    return host;
}

VynText VynEditorMock::HandleCall(const std::string& method, const VynText& requestId,
                                  const VynText& jsonParams) {
    return Host().HandleCall(method, requestId, jsonParams);
}

void VynEditorMock::SetTimers(engine::Timers* timers) {
    Host().SetTimers(timers);
}

void VynEditorMock::Reset() {
    Host().CancelPending();
}

}  // namespace TarvoSDK
