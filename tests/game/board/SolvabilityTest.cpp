#include <memory>

#include "game/board/FastSolvability.h"
#include "tests/game/board/BoardFixture.h"

namespace {
using namespace game;
using namespace game::testing;

// Each case runs against both checks: the literal one and the game's fast one.
class Solvability : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        if (GetParam()) {
            board.SetSolvability(std::make_unique<FastSolvability>());
        } else {
            board.SetSolvability(std::make_unique<LiteralSolvability>());
        }
    }
    engine::Random random{0};
    TestBoard board{random};
};

TEST_P(Solvability, ArrowsFacingEachOtherAreStuck) {
    MakeShape(board, "####");
    Place(board, {{1, 0}, {0, 0}}, 1, 0);
    int idx = -1;
    EXPECT_FALSE(board.IsSolvable(MakeArrow(board, {{2, 0}, {3, 0}}, -1, 0), idx));
}

TEST_P(Solvability, FrontArrowLeavesFirst) {
    MakeShape(board, "######");
    // Registered: the rear arrow; the candidate sits in front of it facing the same way.
    Place(board, {{2, 0}, {1, 0}, {0, 0}}, 1, 0);
    int idx = -1;
    ASSERT_TRUE(board.IsSolvable(MakeArrow(board, {{5, 0}, {4, 0}, {3, 0}}, 1, 0), idx));
    EXPECT_EQ(idx, 0);
    // The other way round the candidate goes after the registered one.
    TestBoard other{random};
    other.SetSolvability(GetParam() ? std::unique_ptr<ISolvability>(std::make_unique<FastSolvability>())
                                    : std::make_unique<LiteralSolvability>());
    MakeShape(other, "######");
    Place(other, {{5, 0}, {4, 0}, {3, 0}}, 1, 0);
    ASSERT_TRUE(other.IsSolvable(MakeArrow(other, {{2, 0}, {1, 0}, {0, 0}}, 1, 0), idx));
    EXPECT_EQ(idx, 1);
}

TEST_P(Solvability, InsertIdxCountsArrowsThatFlyEarlierInTheSamePass) {
    MakeShape(board, "###\n###\n###");
    Place(board, {{0, 2}, {0, 1}}, 0, 1);  // free at once
    Place(board, {{1, 2}, {1, 1}}, 0, 1);  // free at once
    int idx = -1;
    ASSERT_TRUE(board.IsSolvable(MakeArrow(board, {{2, 2}, {2, 1}}, 0, 1), idx));
    EXPECT_EQ(idx, 2);  // not 0, although it can fly at once
    // A candidate that waits for the first line and blocks nothing comes after both.
    ASSERT_TRUE(board.IsSolvable(MakeArrow(board, {{0, 0}, {1, 0}}, 0, 1), idx));
    EXPECT_EQ(idx, 2);
}

TEST_P(Solvability, ArrowBlockedByItselfIsNeverAccepted) {
    MakeShape(board, "###\n###");
    int idx = -1;
    EXPECT_FALSE(board.IsSolvable(MakeArrow(board, {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1, 0), idx));
}

TEST_P(Solvability, HolesNeverBlockTheRay) {
    int idx = -1;
    TestBoard b{random};
    MakeShape(b, "#\n.\n#\n#");
    Place(b, {{0, 0}, {0, 1}}, 0, -1);                                     // flies down, away
    ASSERT_TRUE(b.IsSolvable(MakeArrow(b, {{0, 3}, {0, 2}}, 0, 1), idx));  // its ray ends at the edge
    // A line facing a hole and then a blocker waits for that blocker.
    TestBoard c{random};
    MakeShape(c, "##.##");
    Place(c, {{4, 0}, {3, 0}}, 1, 0);
    ASSERT_TRUE(c.IsSolvable(MakeArrow(c, {{1, 0}, {0, 0}}, 1, 0), idx));
    EXPECT_EQ(idx, 1);
}

TEST_P(Solvability, WallOfHealthTwoOpensAfterTwoRemovals) {
    // Row 0: the candidate faces a wall of health 2; rows 1 and 2 hold free lines.
    MakeShape(board, "###\n###\n###");
    ASSERT_TRUE(board.AddWall(2, 0, 2));
    int idx = -1;
    EXPECT_FALSE(board.IsSolvable(MakeArrow(board, {{1, 0}, {0, 0}}, 1, 0), idx));
    Place(board, {{0, 2}, {1, 2}}, -1, 0);
    EXPECT_FALSE(board.IsSolvable(MakeArrow(board, {{1, 0}, {0, 0}}, 1, 0), idx));
    Place(board, {{2, 1}, {1, 1}}, 1, 0);
    ASSERT_TRUE(board.IsSolvable(MakeArrow(board, {{1, 0}, {0, 0}}, 1, 0), idx));
    EXPECT_EQ(idx, 2);
    EXPECT_TRUE(board.CheckAllSolvable());
}

INSTANTIATE_TEST_SUITE_P(LiteralAndFast, Solvability, ::testing::Bool(),
                         [](const auto& p) { return p.param ? "Fast" : "Literal"; });

}  // namespace
