#include "game/sdk/callback/AdCallbackHandler.h"

#include <string>

#include "game/sdk/utils/VynLogUtil.h"

namespace TarvoSDK {

bool AdCallbackHandler::HandleEvent(const VynCallbackData& data) {
    const std::string& placement = data.Data && data.Data->AdScene ? *data.Data->AdScene : _adScene;
    // A missing event name matches no ending and is reported as unknown.
    std::string_view name = OrEmpty(data.EventName);
    if (name.ends_with("_show")) {
        if (_onShow) _onShow(placement);
        return false;
    }
    if (name.ends_with("_reward")) {
        if (_onReward) _onReward(placement);
        return false;
    }
    if (name.ends_with("_click")) {
        if (_onClick) _onClick(placement);
        return false;
    }
    if (name.ends_with("_fail")) {
        if (_onFail) _onFail(placement, FailureCode(data), FailureMessage(data));
        return true;
    }
    if (name.ends_with("_close")) {
        if (_onClose) _onClose(placement);
        return true;
    }
    VynLogUtil::LogWarning(std::string("AdCallbackHandler: unknown event ").append(name));
    return false;
}

}  // namespace TarvoSDK
