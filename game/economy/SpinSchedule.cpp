/*
 * Tracks progress toward the next wheel spin. SpinSchedule does the arithmetic on plain numbers,
 * and SpinProgress feeds it the saved count and step and writes the results back. AddSpinCount
 * raises the count up to the target, and Advance moves to the next step and empties the count.
 * Advance does not check that a spin was available, so its caller has to.
 */
#include "game/economy/SpinSchedule.h"

#include <algorithm>
#include <string>

#include "game/economy/GameData.h"
#include "game/log/LogTool.h"
#include "game/save/LocalDataManager.h"

namespace game {

int SpinSchedule::Target(int step) {
    return Interval[static_cast<size_t>(std::clamp(step, 0, LastIndex))];
}

// Tests equality, relying on ProgressAfterLevel to stop exactly at the target.
bool SpinSchedule::IsAvailable(int progress, int step) {
    return progress == Target(step);
}

int SpinSchedule::Missing(int progress, int step) {
    return std::max(Target(step) - progress, 0);
}

// At step 1 the target is 3, so 2 becomes 3, and both 3 and 9 give 3.
int SpinSchedule::ProgressAfterLevel(int progress, int step) {
    const int target = Target(step);
    return progress >= target ? target : std::min(progress + 1, target);
}

// The clamp comes before the addition, so a huge step cannot overflow. Step 2 repeats for good.
int SpinSchedule::StepAfterSpin(int step) {
    return std::min(std::clamp(step, 0, LastIndex) + 1, LastIndex);
}

int SpinProgress::IntervalIndex() {
    const int last = SpinSchedule::LastIndex;
    int index = LocalDataManager::GetValue<int32_t>(GameData::SpinIntervalIndexKey, 0);
    if (index < 0 || index > last) {
        LogTool::LogWarning("SpinIntervalIndexKey " + std::to_string(index) + " out of range; using " +
                            std::to_string(std::clamp(index, 0, last)));
        // Only the returned value is corrected; the stored one stays, and the warning repeats,
        // until SaveIntervalIndex runs.
        index = std::clamp(index, 0, last);
    }
    return index;
}

void SpinProgress::SaveIntervalIndex(int index) {
    LocalDataManager::SetValue(GameData::SpinIntervalIndexKey,
                               static_cast<int32_t>(std::clamp(index, 0, SpinSchedule::LastIndex)));
}

int SpinProgress::Target() {
    return SpinSchedule::Target(IntervalIndex());
}

bool SpinProgress::IsAvailable() {
    return SpinSchedule::IsAvailable(GameData::Get().CurrentSpinCount.Value(), IntervalIndex());
}

int SpinProgress::Missing() {
    return SpinSchedule::Missing(GameData::Get().CurrentSpinCount.Value(), IntervalIndex());
}

void SpinProgress::AddSpinCount() {
    auto& count = GameData::Get().CurrentSpinCount;
    // One write, so listeners see the capped value only.
    count = SpinSchedule::ProgressAfterLevel(count.Value(), IntervalIndex());
}

void SpinProgress::Advance() {
    // The step is saved before the count is cleared, so a listener on the count already sees the
    // new target.
    SaveIntervalIndex(SpinSchedule::StepAfterSpin(IntervalIndex()));
    GameData::Get().CurrentSpinCount = 0;
}

}  // namespace game
