#include "game/sdk/callback/CommonCallbackHandler.h"

#include <string>

#include "game/sdk/utils/VynLogUtil.h"

namespace TarvoSDK {

bool CommonCallbackHandler::HandleEvent(const VynCallbackData& data) {
    std::string_view name = OrEmpty(data.EventName);
    if (data.EventName && name == _prefix + "_success") {
        if (_onSuccess) _onSuccess();
        return true;
    }
    if (data.EventName && name == _prefix + "_fail") {
        if (_onFail) _onFail(FailureCode(data), FailureMessage(data));
        return true;
    }
    VynLogUtil::LogWarning(
        std::string("CommonCallbackHandler[").append(_prefix).append("]: unknown event ").append(name));
    return false;
}

}  // namespace TarvoSDK
