#pragma once
#include <string_view>

namespace game {

// The placement of an ad request; its name is also the placement text sent to the host.
enum class AdSource {
    Claim = 0,
    Close = 1,
    FlyReward = 2,
    Spin = 3,
    OnlineRewaard = 4,
    BuySkin = 5,
    Continue = 6,
    ContinueTime = 7,
    HintProp = 8,
    EraserProp = 9,
    HelperLineProp = 10,
    PassLevel = 11,
    Restart = 12,
    RestartTime = 13,
    PlayBeforeLv = 14,
    None = 15,
};

std::string_view AdSourceName(AdSource source);

}  // namespace game
