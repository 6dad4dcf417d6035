#pragma once
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace game {

// Dollars, except `multiple`; an endMoney of -1 means no upper bound.
struct MoneyRewardRule {
    float startMoney = 0;
    float endMoney = -1;
    float minMoney = 0;
    float maxMoney = 0;
    float multiple = 1;
};

// maxLevel of -1 means no upper bound.
struct ShowAdRule {
    int minLevel = 0;
    int maxLevel = -1;
    int lvNum = 1;
};

// How much a reward is worth (in ten-thousandths of a dollar) and when an ad is due.
class RewardManager {
public:
    static constexpr int MoneyRate = 10000;
    static constexpr int MaxCount = 99999999;
    static const std::vector<int>& LevelList();
    // Balance ceiling (inclusive) to [lower, upper) amount, in order of evaluation.
    static const std::vector<std::pair<int, std::pair<int, int>>>& RewardRanges();
    static constexpr std::pair<int, int> DefaultRange{100, 300};

    // The cash offered after passing `level` with `balance` in the wallet (ten-thousandths).
    static int GetReward(int level, float balance);
    // The multiplier offered on that cash after passing `level`.
    static float GetMoneyRate(int level);
    static int GetLevel(int passCount);

    static void SetMoneyRewardList(std::shared_ptr<std::vector<MoneyRewardRule>> list);
    static void SetShowAdList(std::shared_ptr<std::vector<ShowAdRule>> list);

    // The cash of the installed reward list for `allCash` earned so far (ten-thousandths); the
    // matching rule also sets the offered multiplier.
    static int GetReward2(int allCash);
    // The limited task's cash for `balance` in the wallet (ten-thousandths).
    static int GetLimitTaskReward(float balance, int allCash);
    // Whether passing `level` is followed by the cash offer.
    static bool IsShowAd(int level);
    // The same, by the installed ad list; false without one.
    static bool IsShowAd2(int level);

    // The doubling multiplier currently offered.
    static float Rate();
    // Back to the built-in state: rate 2, no rule lists.
    static void Reset();

    // Float dollars x 10000 cut toward zero, clamped to the int range (NaN gives 0).
    static int ToCash(float dollars);
    // |a - b| within max(1e-6 x the larger magnitude, 8 x the smallest positive float).
    static bool Approximately(float a, float b);
};

}  // namespace game
