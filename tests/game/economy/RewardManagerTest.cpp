/*
 * Checks how rewards, ad levels, ranks and currency pictures follow from the level and the amounts
 * passed in. Random rewards are drawn many times through ExpectDrawsCover, which checks the bounds
 * and that the draws spread across the range. The RewardRules cases work from arguments alone,
 * while the RewardManagerTest cases also set saved values or install rule lists. The lists and the
 * current rate are state held by RewardManager, so a list must be installed before its draws, and
 * the order of rows can matter.
 */
#include "game/economy/RewardManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "game/economy/GameData.h"
#include "game/economy/SpriteManager.h"
#include "tests/game/TestSupport.h"

using game::GameData;
using game::RewardManager;
using testsupport::LogCapture;
using testsupport::PrefsTest;

namespace {
// Many draws: every one inside [lo, hi), and both ends of the range reached.
void ExpectDrawsCover(int lo, int hi, const std::function<int()>& draw, int n = 20000) {
    // Both start at the opposite extreme, so the first draw sets them both.
    int min = std::numeric_limits<int>::max(), max = std::numeric_limits<int>::min();
    for (int i = 0; i < n; ++i) {
        int v = draw();
        // A fatal failure here leaves only this helper; the calling test goes on with its next
        // case.
        ASSERT_GE(v, lo);
        ASSERT_LT(v, hi);
        min = std::min(min, v);
        max = std::max(max, v);
    }
    // With 20000 even draws from 1000 values, missing a given end has a chance of about e^-20, so
    // both ends are demanded exactly. Wider ranges only need a draw within 2% of each end: for
    // [135000, 195000) the minimum must be below 136200 and the maximum above 193800.
    if (hi - lo <= 1000) {
        EXPECT_EQ(min, lo);
        EXPECT_EQ(max, hi - 1);
    } else {
        EXPECT_LT(min, lo + (hi - lo) / 50);
        EXPECT_GT(max, hi - (hi - lo) / 50);
    }
}
}  // namespace

class RewardManagerTest : public PrefsTest {};

// The level and the balance are arguments: no store is open in these.
TEST(RewardRules, FirstLevelPaysTenDollarsAtTenTimes) {
    // The balance plays no part at the first level: 5000000 would pay only 100 to 299 at level 2.
    for (float balance : {0.0f, 5000000.0f}) {
        EXPECT_EQ(RewardManager::GetReward(GameData::FristLvIndex, balance), 100000) << balance;
        EXPECT_EQ(RewardManager::GetMoneyRate(GameData::FristLvIndex), 10.0f);
    }
    EXPECT_EQ(RewardManager::GetMoneyRate(2), 2.0f);
}

TEST(RewardRules, RewardShrinksAsTheBalanceGrows) {
    // The upper end of a balance step belongs to the better reward: 1100000 still pays from
    // 135000, and 1100001 falls to the next range. A negative balance is treated like an empty
    // one.
    const struct {
        float cash;
        int lo, hi;
    } cases[] = {
        {0, 135000, 195000},      {1100000, 135000, 195000}, {1100001, 50000, 150000},
        {1300000, 50000, 150000}, {2000000, 30000, 70000},   {2500000, 6000, 26000},
        {2900000, 500, 1500},     {2900001, 100, 300},       {1e9f, 100, 300},
        {-50, 135000, 195000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cash);
        ExpectDrawsCover(c.lo, c.hi, [&] { return RewardManager::GetReward(2, c.cash); });
    }
}

TEST(RewardRules, AdLevels) {
    // The rows fit steps of 5 up to level 30, then of 4 counted from 30 (34, 98), then of 3
    // counted from 100 (103, 106). The false rows sit next to these changes.
    const std::pair<int, bool> cases[] = {{1, false},   {5, true},   {10, true},  {30, true},  {29, false},
                                          {31, false},  {33, false}, {34, true},  {98, true},  {100, false},
                                          {101, false}, {103, true}, {106, true}, {104, false}};
    for (const auto& [pass, show] : cases) EXPECT_EQ(RewardManager::IsShowAd(pass), show) << pass;
}

// The rules read nothing saved: a saved level and balance far from the arguments change nothing.
TEST_F(RewardManagerTest, RulesIgnoreTheSavedLevelAndBalance) {
    GameData& g = GameData::Get();
    // Chosen so that a rule reading them would stand out: the saved level would pay a fixed 100000
    // at rate 10, and the saved balance would give the lowest range.
    g.PassCount = GameData::FristLvIndex;
    g.CashCount = 5000000;
    EXPECT_TRUE(RewardManager::IsShowAd(5));
    EXPECT_EQ(RewardManager::GetMoneyRate(2), 2.0f);
    ExpectDrawsCover(
        135000, 195000, [] { return RewardManager::GetReward(2, 0); }, 2000);
    EXPECT_EQ(g.PassCount.Value(), GameData::FristLvIndex);
}

TEST_F(RewardManagerTest, LevelRanks) {
    // A rank starts just after a multiple of ten at the low end, 10 being rank 1 and 11 rank 2.
    // Levels below 1 count as rank 1, and the top rank 29 holds up to the largest int.
    const std::pair<int, int> cases[] = {{-5, 1},    {1, 1},        {10, 1},
                                         {11, 2},    {20, 2},       {5420, 29},
                                         {5421, 29}, {1000001, 29}, {std::numeric_limits<int>::max(), 29},
                                         {3520, 28}};
    for (const auto& [pass, rank] : cases) EXPECT_EQ(RewardManager::GetLevel(pass), rank) << pass;
    EXPECT_EQ(RewardManager::LevelList().size(), 30u);
}

// The list-driven rules take the level and the amounts as arguments; the saved values, set far
// from every case here, change nothing.
TEST_F(RewardManagerTest, ListDrivenAdRules) {
    GameData& g = GameData::Get();
    g.PassCount = 5;
    EXPECT_FALSE(RewardManager::IsShowAd2(5));  // no list
    // Each rule is first level, last level and step. A step of -1 shows an ad at each level and 0
    // at none; a last level of -1 leaves the range open. Bounds are inclusive and the first match
    // wins: 20 is true through the second rule although the third also covers it.
    auto rules = std::make_shared<std::vector<game::ShowAdRule>>(
        std::vector<game::ShowAdRule>{{0, 10, 5}, {10, 20, -1}, {20, 30, 0}, {30, -1, 7}});
    RewardManager::SetShowAdList(rules);
    const std::pair<int, bool> cases[] = {{0, false}, {5, true},   {7, false},    {10, true},
                                          {11, true}, {20, true},  {21, false},   {30, false},
                                          {35, true}, {36, false}, {700000, true}};
    for (const auto& [pass, show] : cases) EXPECT_EQ(RewardManager::IsShowAd2(pass), show) << pass;
    // The installed list is the caller's object itself.
    rules->clear();
    // Level 5 was true above; emptying the vector through the test's own pointer changes the
    // answer without another SetShowAdList.
    EXPECT_FALSE(RewardManager::IsShowAd2(5));
    EXPECT_EQ(g.PassCount.Value(), 5);
}

TEST_F(RewardManagerTest, ListDrivenRewards) {
    GameData& g = GameData::Get();
    g.AllCashCount = 0;
    // With no list installed the amount does not select anything: the default range and rate 2
    // apply.
    ExpectDrawsCover(100, 300, [] { return RewardManager::GetReward2(100000); });
    EXPECT_EQ(RewardManager::Rate(), 2.0f);

    // Bounds and rewards are in dollars, so 1 to 2 pays 10000 to 19999 cash. The open end is
    // written as -1.0000001f to show that it is recognised with a tolerance, not by exact
    // equality.
    RewardManager::SetMoneyRewardList(std::make_shared<std::vector<game::MoneyRewardRule>>(
        std::vector<game::MoneyRewardRule>{{0, 10, 1, 2, 3}, {10, -1.0000001f, 0.01f, 0.05f, 1.5f}}));
    const struct {
        int allCash;
        int lo, hi;
        float rate;
    } cases[] = {
        {100000, 10000, 20000, 3.0f},  // exactly 10 dollars: both ends inclusive, the first rule wins
        {100001, 100, 500, 1.5f},     {0, 10000, 20000, 3.0f}, {RewardManager::MaxCount, 100, 500, 1.5f},
        {-1, 100, 300, 1.5f},  // below every rule: the default range, the rate left as it was
    };
    // The rows must run in this order: the last one matches no rule and expects the 1.5 left
    // behind by the row before it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.allCash);
        ExpectDrawsCover(c.lo, c.hi, [&] { return RewardManager::GetReward2(c.allCash); });
        EXPECT_EQ(RewardManager::Rate(), c.rate);
    }
    // Past the first level the multiplier is the rate set by the latest list-driven reward, here
    // 1.5.
    EXPECT_EQ(RewardManager::GetMoneyRate(3), 1.5f);
    EXPECT_EQ(g.AllCashCount.Value(), 0);
}

TEST_F(RewardManagerTest, LimitTaskReward) {
    GameData& g = GameData::Get();
    g.CashCount = 0;
    g.AllCashCount = 0;
    RewardManager::SetMoneyRewardList(std::make_shared<std::vector<game::MoneyRewardRule>>(
        std::vector<game::MoneyRewardRule>{{0, 10, 1, 2, 3}, {10, -1, 0.01f, 0.05f, 1.5f}}));
    // Up to a balance of 7300000 the reward is fixed, written as a range holding the single value
    // 300000. Above it the list decides by allCash, as in GetReward2: 0 falls under the first rule
    // and 100001 under the second.
    const struct {
        float balance;
        int allCash;
        int lo, hi;
    } cases[] = {
        {0, 0, 300000, 300001},     {7300000, 100001, 300000, 300001}, {7300001, 100001, 100, 500},
        {7300001, 0, 10000, 20000}, {1e9f, 100001, 100, 500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.balance);
        ExpectDrawsCover(
            c.lo, c.hi, [&] { return RewardManager::GetLimitTaskReward(c.balance, c.allCash); }, 5000);
    }
}

TEST(RewardMathTest, CashConversionAndTolerance) {
    EXPECT_EQ(RewardManager::ToCash(1.5f), 15000);
    // -1.9 is cut toward zero to -1; rounding down would give -2.
    EXPECT_EQ(RewardManager::ToCash(-0.00019f), -1);
    EXPECT_EQ(RewardManager::ToCash(std::nanf("")), 0);
    // Converting an out-of-range float to int is undefined in C++, so such values must stop at the
    // int limits.
    EXPECT_EQ(RewardManager::ToCash(1e30f), std::numeric_limits<int>::max());
    EXPECT_EQ(RewardManager::ToCash(-1e30f), std::numeric_limits<int>::min());
    EXPECT_TRUE(RewardManager::Approximately(-1.0f, -1.0000009f));
    EXPECT_FALSE(RewardManager::Approximately(-1.0f, -1.0000021f));
    // Near zero a relative tolerance shrinks to nothing, so a fixed floor takes over: eight times
    // the smallest float still counts as equal, nine times does not.
    EXPECT_TRUE(RewardManager::Approximately(0.0f, std::numeric_limits<float>::denorm_min() * 8));
    EXPECT_FALSE(RewardManager::Approximately(0.0f, std::numeric_limits<float>::denorm_min() * 9));
}

TEST_F(RewardManagerTest, CurrencyPicturesFallBackToUs) {
    // A reference to the shared instance, so the atlases set here stay visible to other code until
    // the last line of the test replaces them.
    auto& sprites = game::SpriteManager::Instance();
    sprites.moneyAtlas = game::SpriteAtlas({"us", "big_us", "jp", "big_jp"});
    sprites.payIconAtlas = game::SpriteAtlas({"us", "jp"});
    sprites.propIconAtlas = game::SpriteAtlas({"HintProp", "EraserProp", "HelperLineProp"});
    GameData::Get().PrintLog = true;

    GameData::SetCountry("jp");
    game::MoneyIcon big{true, ""}, small{false, ""};
    big.Start();
    small.Start();
    EXPECT_EQ(big.picture, "big_jp");
    EXPECT_EQ(small.picture, "jp");
    EXPECT_EQ(sprites.GetPayIconImage(), "jp");

    GameData::SetCountry("kr");
    // "kr" is in none of the atlases, so each of the three lookups below falls back and logs once.
    // The capture starts after the "jp" lookups and sees only these.
    LogCapture log;
    EXPECT_EQ(sprites.MoneyImage(true), "big_us");
    EXPECT_EQ(sprites.MoneyImage(false), "us");
    EXPECT_EQ(sprites.GetPayIconImage(), "us");
    EXPECT_EQ(log.Containing("没有找到big_kr的图片,默认使用美元"), 1);
    EXPECT_EQ(log.Containing("没有找到kr的图片,默认使用美元"), 1);
    EXPECT_EQ(log.Containing("没有找到kr的限时任务图片,默认使用美元"), 1);

    EXPECT_EQ(sprites.GetPropIconImage(game::AdSource::EraserProp), "EraserProp");
    // A source without a picture gives an empty optional; unlike the currency pictures it has no
    // replacement.
    EXPECT_FALSE(sprites.GetPropIconImage(game::AdSource::Claim).has_value());
    sprites = game::SpriteManager{};
}
