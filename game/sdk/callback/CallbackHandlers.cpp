#include <string>

#include "game/sdk/callback/AdCallbackHandler.h"
#include "game/sdk/callback/CommonCallbackHandler.h"
#include "game/sdk/callback/InitCallbackHandler.h"
#include "game/sdk/utils/VynLogUtil.h"

namespace TarvoSDK {

int FailureCode(const VynCallbackData& data) { return data.Data ? data.Data->Code : -1; }

std::string FailureMessage(const VynCallbackData& data) {
    return data.Data && data.Data->Message ? *data.Data->Message : std::string("Unknown error");
}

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
    VynLogUtil::LogWarning(std::string("CommonCallbackHandler[").append(_prefix).append("]: unknown event ").append(name));
    return false;
}

}  // namespace TarvoSDK
