// A daily challenge played to its end: the day is marked done by its day of the year, the
// win is reported with the date, and the level-passed screen opens.
#include "game/levels/ChallengeDate.h"
#include "tests/game/play/PlayRig.h"

namespace game::testing {
namespace {

class ChallengeWin : public PlayRig {
protected:
    void TearDown() override {
        ChallengeSelection::Reset();
        PlayRig::TearDown();
    }
};

TEST_F(ChallengeWin, WinningMarksTheDayReportsTheDateAndOpensTheLevelPassedScreen) {
    ChallengeSelection::Select(Date{std::chrono::year{2026}, std::chrono::March, std::chrono::day{5}});
    ArrowGameManager::IsChallenge = true;
    StartLevel(7);
    EXPECT_EQ(Grid().Context.ChallengePath, "Configs/Challenge/3/5");
    EXPECT_TRUE(Grid().useJsonConfig) << "the day's level file was read";
    for (int guard = 0; guard < 2000 && !Manager().Lines().empty(); ++guard) {
        const int id = Manager().FindOneLineCanGo();
        ASSERT_GE(id, 0);
        TapLine(id);
    }
    ASSERT_TRUE(Manager().Lines().empty());
    EXPECT_EQ(GameData::Get().CallengePassLv.Value(), std::vector<int32_t>{64});
    EXPECT_EQ(LocalDataManager::GetList<int32_t>("CallengePassLv", "[]"), std::vector<int32_t>{64})
        << "saved";
    ASSERT_FALSE(shell.events.empty());
    EXPECT_EQ(shell.events.back(), "level 5 0 2026/3 3 3");
    // The level-passed screen raises the level counter, for a challenge too.
    Seconds(0.6);
    EXPECT_EQ(shell.opened, std::vector<std::string>{"PassLevelNode"});
}

}  // namespace
}  // namespace game::testing
