/*
 * Drives the wallet through credits, host balances and promised rewards, comparing three records
 * of the same money: the cash balance, the running total earned and the grants a listener hears.
 * Restart stands between a write and a check wherever the value must come back from disk. Promises
 * stay outside the balance until they are settled, and the saved pending entry must be gone
 * afterwards.
 */
#include "game/economy/Wallet.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "game/economy/GameData.h"
#include "game/save/LocalDataManager.h"
#include "game/save/PrefsStore.h"
#include "tests/game/TestSupport.h"

using game::GameData;
using game::Grant;
using game::PrefsStore;
using game::Wallet;

namespace {

class WalletTest : public testsupport::PrefsTest {
protected:
    void SetUp() override {
        PrefsTest::SetUp();
        // The callback writes into this fixture's grants, so it must not be called once the
        // fixture is gone. The id is kept so that a test can take the listener away.
        heard = Wallet::AddListener([this](const Grant& g) { grants.push_back(g); });
    }
    void TearDown() override {
        Wallet::Reset();
        PrefsTest::TearDown();
    }
    float Cash() { return GameData::Get().CashCount.Value(); }
    std::vector<Grant> grants;
    int heard = 0;
};

TEST_F(WalletTest, ACreditIsSavedAtOnceAndHeardOnceWithItsReason) {
    Wallet::Credit(1500, "money_line");
    EXPECT_FLOAT_EQ(Cash(), 1500.0f);
    EXPECT_EQ(GameData::Get().AllCashCount.Value(), 1500);
    ASSERT_EQ(grants.size(), 1u);
    EXPECT_EQ(grants[0].Amount, 1500);
    EXPECT_EQ(grants[0].Reason, "money_line");
    Restart();
    EXPECT_FLOAT_EQ(Cash(), 1500.0f) << "on disk before any animation";
    // Nothing or less is no grant; a listener taken away hears nothing more.
    Wallet::Credit(0, "x");
    Wallet::Credit(-5, "x");
    Wallet::RemoveListener(heard);
    Wallet::Credit(10, "y");
    EXPECT_EQ(grants.size(), 1u);
    EXPECT_FLOAT_EQ(Cash(), 1510.0f);
}

TEST_F(WalletTest, EarnedMoneySaturatesInsteadOfOverflowing) {
    // Starts 10 below the int32 maximum, so a credit of 1000 would wrap around; the total must
    // stop at the maximum.
    GameData::Get().AllCashCount = std::numeric_limits<int32_t>::max() - 10;
    Wallet::Credit(1000, "v2_pass");
    EXPECT_EQ(GameData::Get().AllCashCount.Value(), std::numeric_limits<int32_t>::max());
}

TEST_F(WalletTest, TheHostsBalanceIsRecordedAsAGrantOfTheDifference) {
    Wallet::Credit(5000, "v2_pass");
    // 2000 - 5000 is heard as a grant of -3000, while the total earned keeps its 5000.
    Wallet::SetBalance(2000, "host_balance");
    EXPECT_FLOAT_EQ(Cash(), 2000.0f);
    EXPECT_EQ(GameData::Get().AllCashCount.Value(), 5000) << "a withdrawal is not money earned";
    ASSERT_EQ(grants.size(), 2u);
    EXPECT_EQ(grants[1].Amount, -3000);
    Wallet::SetBalance(2000, "host_balance");
    EXPECT_EQ(grants.size(), 2u) << "no change, no grant";
}

// A promise is paid once: by Settle in this run, or by SettleLeftovers at the next start.
TEST_F(WalletTest, APromiseIsPaidExactlyOnceAcrossARestart) {
    struct Case {
        const char* name;
        bool settleNow;
        bool restart;
        bool drop;
        long long paid;
    } cases[] = {
        {"settled in this run", true, false, false, 700},
        {"settled, then the game restarts", true, true, false, 700},
        {"the game ends before it is settled", false, true, false, 700},
        {"dropped (the ad failed)", false, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one wallet, so cash and grants are cleared for each; the total earned is
        // not, and is not checked here.
        GameData::Get().CashCount = 0;
        grants.clear();
        Wallet::Promise(300, "v2_spinReward");
        Wallet::Promise(700, "v2_spinReward");  // the newer one replaces the older
        EXPECT_EQ(Wallet::Pending("v2_spinReward"), 700);
        EXPECT_FLOAT_EQ(Cash(), 0.0f) << "owed, not yet paid";
        if (c.settleNow) {
            EXPECT_EQ(Wallet::Settle("v2_spinReward"), 700);
        }
        if (c.drop) Wallet::Drop("v2_spinReward");
        if (c.restart) Restart();
        // Runs in every case: after a settle or a drop it must find nothing, and after a restart
        // alone it pays the 700. The dropped case restarts too, so a drop that was not saved would
        // show up as a payment.
        Wallet::SettleLeftovers();
        EXPECT_EQ(Wallet::Settle("v2_spinReward"), 0) << "nothing left to pay";
        Wallet::SettleLeftovers();
        EXPECT_FLOAT_EQ(Cash(), static_cast<float>(c.paid));
        // Counts payments as well as their sum. The listener has to outlive Restart for the
        // unsettled case to hear its one grant.
        EXPECT_EQ(grants.size(), c.paid > 0 ? 1u : 0u);
        EXPECT_FALSE(PrefsStore::HasKey(Wallet::PendingKey));
    }
}

TEST_F(WalletTest, ASavedPromiseThatDoesNotParseIsDroppedWithALogLine) {
    testsupport::LogCapture log;
    // Entries are reason:amount, split by a bar. Only the first is payable; the others have no
    // colon, a negative amount, no reason and an amount that is not a usable integer. Each of
    // these four logs one error without stopping the rest, and the result 1 counts promises paid,
    // not the 12 in cash.
    game::LocalDataManager::SetValue(Wallet::PendingKey, "v2_pass:12|garbage|v2_spinReward:-4|:9|x:1e99");
    EXPECT_EQ(Wallet::SettleLeftovers(), 1);
    EXPECT_FLOAT_EQ(Cash(), 12.0f);
    EXPECT_EQ(log.Count(engine::log::Level::Error, "Pending grant"), 4);
    EXPECT_FALSE(PrefsStore::HasKey(Wallet::PendingKey));
}

}  // namespace
