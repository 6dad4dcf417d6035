#include "game/economy/SpinSchedule.h"

#include <algorithm>
#include <string>

#include "game/economy/GameData.h"
#include "game/log/LogTool.h"
#include "game/save/LocalDataManager.h"

namespace game {

int SpinSchedule::IntervalIndex() {
    int index = LocalDataManager::GetValue<int32_t>(GameData::SpinIntervalIndexKey, 0);
    if (index < 0 || index > LastIndex) {
        LogTool::LogWarning("SpinIntervalIndexKey " + std::to_string(index) + " out of range; using " +
                            std::to_string(std::clamp(index, 0, LastIndex)));
        index = std::clamp(index, 0, LastIndex);
    }
    return index;
}

void SpinSchedule::SaveIntervalIndex(int index) {
    LocalDataManager::SetValue(GameData::SpinIntervalIndexKey,
                               static_cast<int32_t>(std::clamp(index, 0, LastIndex)));
}

int SpinSchedule::Target() {
    return Interval[static_cast<size_t>(IntervalIndex())];
}

bool SpinSchedule::IsAvailable() {
    return GameData::Get().CurrentSpinCount.Value() == Target();
}

int SpinSchedule::Missing() {
    return std::max(Target() - GameData::Get().CurrentSpinCount.Value(), 0);
}

void SpinSchedule::AddSpinCount() {
    auto& count = GameData::Get().CurrentSpinCount;
    const int target = Target();
    // One write, so listeners see the capped value only.
    count = std::min(count.Value() + 1, target);
}

void SpinSchedule::Advance() {
    SaveIntervalIndex(std::min(IntervalIndex() + 1, LastIndex));
    GameData::Get().CurrentSpinCount = 0;
}

}  // namespace game
