#pragma once
#include "game/sdk/callback/IVynCallbackHandler.h"

namespace TarvoSDK {

class InitCallbackHandler final : public IVynCallbackHandler {
public:
    InitCallbackHandler(VynAction onSuccess, VynFailAction onFail)
        : _onSuccess(std::move(onSuccess)), _onFail(std::move(onFail)) {}
    bool HandleEvent(const VynCallbackData& data) override;

private:
    VynAction _onSuccess;
    VynFailAction _onFail;
};

}  // namespace TarvoSDK
