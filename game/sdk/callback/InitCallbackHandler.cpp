#include "game/sdk/callback/InitCallbackHandler.h"

#include <string>

#include "game/sdk/utils/VynLogUtil.h"

namespace TarvoSDK {

bool InitCallbackHandler::HandleEvent(const VynCallbackData& data) {
    std::string_view name = OrEmpty(data.EventName);
    if (data.EventName && name == "init_success") {
        if (_onSuccess) _onSuccess();
        return true;
    }
    if (data.EventName && name == "init_fail") {
        if (_onFail) _onFail(FailureCode(data), FailureMessage(data));
        return true;
    }
    VynLogUtil::LogWarning(std::string("InitCallbackHandler: unknown event ").append(name));
    return false;
}

}  // namespace TarvoSDK
