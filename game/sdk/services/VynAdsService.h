#pragma once
#include <optional>
#include <string>

#include "game/sdk/callback/IVynCallbackHandler.h"
#include "game/sdk/models/VynParams.h"

namespace TarvoSDK {

class VynAdsService {
public:
    void ShowRewardedVideo(const std::string& adScene, const std::optional<VynParams>& parameters,
                           VynAdAction onShow, VynAdFailAction onFail, VynAdAction onReward,
                           VynAdAction onClick, VynAdAction onClose);
    void ShowInterstitial(const std::string& adScene, const std::optional<VynParams>& parameters,
                          VynAdAction onShow, VynAdFailAction onFail, VynAdAction onClick,
                          VynAdAction onClose);
    void ShowVideoAd(const std::string& adScene, const std::optional<VynParams>& parameters,
                     VynAdAction onShow, VynAdFailAction onFail, VynAdAction onClick, VynAdAction onClose);

    // One request id and handler per ad; parameters {"adScene", "params"} or none at all when
    // there is neither a placement nor a dictionary.
    void ShowAd(const std::string& method, const std::string& adScene,
                const std::optional<VynParams>& parameters, VynAdAction onShow, VynAdFailAction onFail,
                VynAdAction onReward, VynAdAction onClick, VynAdAction onClose);
};

}  // namespace TarvoSDK
