/*
 * Starts the SDK by sending "init" under a fresh request id, with a handler registered for the
 * answer. Nothing is initialised when Init returns: the flag changes only when that handler's
 * success function runs.
 */
#include "game/sdk/core/VynInitService.h"

#include <memory>

#include "game/sdk/callback/InitCallbackHandler.h"
#include "game/sdk/callback/VynCallbackManager.h"
#include "game/sdk/core/VynBridge.h"
#include "game/sdk/utils/VynGuid.h"
#include "game/sdk/utils/VynJsonUtil.h"
#include "game/sdk/utils/VynLogUtil.h"

namespace TarvoSDK {

bool VynInitService::_initialized = false;

void VynInitService::Init(const VynSDKConfig& config, VynAction onSuccess, VynFailAction onFail) {
    // Must come before the Call below, which reads this flag to choose between mock and host.
    VynBridge::UseMock = config.IsMock;
    VynLogUtil::Log(std::string("SDK init with IsMock=").append(config.IsMock ? "True" : "False"));

    std::string requestId = VynGuid::NewGuid();
    std::string json = VynJsonUtil::ToJson(config);
    auto handler = std::make_shared<InitCallbackHandler>(
        [onSuccess = std::move(onSuccess)] {
            // Set before onSuccess runs, so the game can use the services inside its callback
            // without the "not initialized" warning.
            _initialized = true;
            VynLogUtil::Log("SDK initialized successfully");
            if (onSuccess) onSuccess();
        },
        [onFail = std::move(onFail)](int code, const std::string& message) {
            VynLogUtil::LogError(std::string("SDK initialization failed: ")
                                     .append(std::to_string(code))
                                     .append(" - ")
                                     .append(message));
            if (onFail) onFail(code, message);
        });
    // Registered before the call goes out, so the handler is in place whenever the answer arrives.
    VynCallbackManager::Register(requestId, std::move(handler));
    VynBridge::Call("init", requestId, json);
}

}  // namespace TarvoSDK
