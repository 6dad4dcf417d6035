#pragma once
#include "game/sdk/callback/IVynCallbackHandler.h"

namespace TarvoSDK {

// Answers named prefix + "_success" or prefix + "_fail".
class CommonCallbackHandler final : public IVynCallbackHandler {
public:
    CommonCallbackHandler(std::string methodPrefix, VynAction onSuccess, VynFailAction onFail)
        : _prefix(std::move(methodPrefix)), _onSuccess(std::move(onSuccess)), _onFail(std::move(onFail)) {}
    bool HandleEvent(const VynCallbackData& data) override;

private:
    std::string _prefix;
    VynAction _onSuccess;
    VynFailAction _onFail;
};

}  // namespace TarvoSDK
