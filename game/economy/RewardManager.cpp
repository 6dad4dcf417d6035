/*
 * Decides how much cash a passed level or task pays, which multiplier goes with it and whether an
 * offer is due. GetReward works from built-in tables, while GetReward2 and IsShowAd2 scan the
 * installed rule lists and stop at the first rule that covers the value. They share one
 * process-wide State: a match in GetReward2 changes the rate that Rate() and GetMoneyRate report
 * from then on. Nothing here locks that state.
 */
#include "game/economy/RewardManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Random.h"
#include "game/economy/GameData.h"

namespace game {

namespace {
// A null list means none is installed. The vectors are shared, not copied, so a caller that keeps
// its pointer can still change the rules.
struct State {
    float rate = 2.0f;
    std::shared_ptr<std::vector<MoneyRewardRule>> rewardRules;
    std::shared_ptr<std::vector<ShowAdRule>> adRules;
};
State& S() {
    static State state;
    return state;
}

// Rewards are never replayed, so they draw from the platform-seeded stream, not the board's.
int Draw(int lower, int upper) {
    return engine::Random::Platform().Range(lower, upper);
}
}  // namespace

// Must stay ascending, because GetLevel takes the first threshold that is not below the pass
// count.
const std::vector<int>& RewardManager::LevelList() {
    static const std::vector<int> list{10,  20,  30,  40,   55,   70,   85,   105,  125,  145,
                                       170, 195, 220, 250,  280,  310,  345,  400,  460,  540,
                                       620, 720, 920, 1220, 1620, 2120, 2720, 3520, 5420, 1000000};
    return list;
}

const std::vector<std::pair<int, std::pair<int, int>>>& RewardManager::RewardRanges() {
    static const std::vector<std::pair<int, std::pair<int, int>>> ranges{
        {1100000, {135000, 195000}}, {1300000, {50000, 150000}}, {2000000, {30000, 70000}},
        {2500000, {6000, 26000}},    {2900000, {500, 1500}},
    };
    return ranges;
}

// Ceilings rise from row to row, so the first match is the tightest: a balance of 1200000 skips
// the first row and draws from 50000 up to 150000. Above 2900000 the small default range applies.
int RewardManager::GetReward(int level, float balance) {
    if (level == GameData::FristLvIndex) return 100000;
    for (const auto& [ceiling, range] : RewardRanges()) {
        if (balance <= static_cast<float>(ceiling)) return Draw(range.first, range.second);
    }
    return Draw(DefaultRange.first, DefaultRange.second);
}

float RewardManager::GetMoneyRate(int level) {
    if (level == GameData::FristLvIndex) return 10.0f;
    return S().rate;
}

// A threshold belongs to the level it closes: 10 passes give level 1 and 11 give level 2. The cap
// merges the last two entries, so every count above 3520 is level 29.
int RewardManager::GetLevel(int passCount) {
    const auto& list = LevelList();
    auto it = std::find_if(list.begin(), list.end(), [&](int threshold) { return threshold >= passCount; });
    int index = it == list.end() ? static_cast<int>(list.size()) : static_cast<int>(it - list.begin());
    return std::min(index + 1, 29);
}

void RewardManager::SetMoneyRewardList(std::shared_ptr<std::vector<MoneyRewardRule>> list) {
    S().rewardRules = std::move(list);
}

void RewardManager::SetShowAdList(std::shared_ptr<std::vector<ShowAdRule>> list) {
    S().adRules = std::move(list);
}

int RewardManager::ToCash(float dollars) {
    float v = dollars * static_cast<float>(MoneyRate);
    // NaN fails both range tests below, so it has to be caught first.
    if (std::isnan(v)) return 0;
    // The bound is 2^31, which a float holds exactly, unlike the largest int. Casting a value
    // outside the int range would be undefined.
    if (v >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (v <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

bool RewardManager::Approximately(float a, float b) {
    float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                               8.0f * std::numeric_limits<float>::denorm_min());
    return std::fabs(a - b) <= tolerance;
}

// Both ends of a rule are inclusive, so where two rules share a boundary the earlier one wins.
// With a rule from 0 to 5 dollars and multiple 3, a total of 50000 matches and sets the rate to 3.
// Without a match the previous rate stays.
int RewardManager::GetReward2(int all) {
    auto& s = S();
    if (s.rewardRules) {
        for (const auto& rule : *s.rewardRules) {
            int start = ToCash(rule.startMoney);
            int end = Approximately(rule.endMoney, -1.0f) ? MaxCount : ToCash(rule.endMoney);
            if (start <= all && all <= end) {
                s.rate = rule.multiple;
                return Draw(ToCash(rule.minMoney), ToCash(rule.maxMoney));
            }
        }
    }
    return Draw(DefaultRange.first, DefaultRange.second);
}

int RewardManager::GetLimitTaskReward(float balance, int allCash) {
    // Up to 730 dollars the task pays a flat 30 dollars and leaves the rate alone.
    if (balance <= 7300000.0f) return 300000;
    return GetReward2(allCash);
}

// Offers grow denser with progress: 5, 10 to 30, then 34, 38 to 98, then 103, 106 and on.
bool RewardManager::IsShowAd(int p) {
    if (p <= 30) return p % 5 == 0 && p != 1;
    if (p <= 100) return (p - 30) % 4 == 0;
    return (p - 100) % 3 == 0;
}

bool RewardManager::IsShowAd2(int p) {
    auto& s = S();
    if (!s.adRules) return false;
    for (const auto& rule : *s.adRules) {
        int max = rule.maxLevel == -1 ? MaxCount : rule.maxLevel;
        // The lower bound is exclusive and the upper inclusive, and the remainder is taken on the
        // level itself: above 10 and up to 20 with lvNum 4 gives 12, 16 and 20.
        if (rule.minLevel < p && p <= max) {
            // Guards the remainder below against division by zero; such a rule turns offers off
            // for its levels.
            if (rule.lvNum == 0) return false;
            return p % rule.lvNum == 0;
        }
    }
    return false;
}

float RewardManager::Rate() {
    return S().rate;
}

void RewardManager::Reset() {
    S() = State{};
}

}  // namespace game
