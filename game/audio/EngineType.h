#pragma once
#include <string_view>

namespace game {

// The sound effects; each plays the clip "Audio/" + its name.
enum class EngineType {
    GetMoney = 0,
    FlyMoney = 1,
    PopRewardUI = 2,
    ClickButton = 3,
    CloseUI = 4,
    OpenUI = 5,
    SpinStop = 6,
    SpinDoing = 7,
    ClickOnlineReward = 8,
    ArrowGo = 9,
    Mistake = 10,
    GameOver = 11,
    LineLeave = 12,
};

std::string_view EngineTypeName(EngineType type);

}  // namespace game
