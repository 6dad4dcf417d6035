#pragma once
#include "game/sdk/callback/IVynCallbackHandler.h"

namespace TarvoSDK {

// One ad request: stays registered through show, reward and click; fail or close ends it.
class AdCallbackHandler final : public IVynCallbackHandler {
public:
    AdCallbackHandler(std::string adScene, VynAdAction onShow, VynAdFailAction onFail, VynAdAction onReward,
                      VynAdAction onClick, VynAdAction onClose)
        : _adScene(std::move(adScene)),
          _onShow(std::move(onShow)),
          _onFail(std::move(onFail)),
          _onReward(std::move(onReward)),
          _onClick(std::move(onClick)),
          _onClose(std::move(onClose)) {}
    bool HandleEvent(const VynCallbackData& data) override;

private:
    std::string _adScene;
    VynAdAction _onShow;
    VynAdFailAction _onFail;
    VynAdAction _onReward;
    VynAdAction _onClick;
    VynAdAction _onClose;
};

}  // namespace TarvoSDK
