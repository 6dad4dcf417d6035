/*
 * Sends each game call either to the mock or to the installed host, and turns every reported
 * failure into one log line plus a missing result. The mock flag is read on each call and wins
 * over an installed host.
 */
#include "game/sdk/core/VynBridge.h"

#include <exception>

#include "game/sdk/core/VynEditorMock.h"
#include "game/sdk/utils/VynLogUtil.h"

namespace TarvoSDK {

bool VynBridge::UseMock = false;

namespace {
std::shared_ptr<IVynHost>& HostSlot() {
    static std::shared_ptr<IVynHost> host;
    return host;
}

void LogFailure(const std::string& method, std::string_view why) {
    VynLogUtil::LogError(
        std::string("JNI call failed: method=").append(method).append(", error=").append(why));
}
}  // namespace

VynText VynBridge::Call(const std::string& method, const VynText& requestId, const VynText& jsonParams) {
    if (UseMock) return VynEditorMock::HandleCall(method, requestId, jsonParams);
    IVynHost* host = HostSlot().get();
    if (!host) {
        LogFailure(method, "no host bridge in this build");
        return std::nullopt;
    }
    // A host may fail by returning an Error or by throwing a std::exception; both end as a logged,
    // missing result.
    try {
        VynHostResult result = host->Call(method, requestId, jsonParams);
        if (result.Error) {
            LogFailure(method, *result.Error);
            return std::nullopt;
        }
        // Value may be missing on success too, so a caller cannot tell that from a failure by the
        // result alone.
        return result.Value;
    } catch (const std::exception& e) {
        LogFailure(method, e.what());
        return std::nullopt;
    }
}

void VynBridge::SetHost(std::shared_ptr<IVynHost> host) {
    HostSlot() = std::move(host);
}

IVynHost* VynBridge::Host() {
    return HostSlot().get();
}

void VynBridge::Reset() {
    UseMock = false;
    HostSlot().reset();
}

}  // namespace TarvoSDK
