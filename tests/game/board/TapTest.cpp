#include "game/board/Tap.h"

#include "tests/game/board/BoardFixture.h"

namespace {
using namespace game;
using namespace game::testing;

// A tap decided on the board model alone, no scene: which line leaves, what blocks the others,
// and the walls that weaken each time one leaves.
TEST(Tap, ALineLeavesOnlyWithItsWayClearAndEveryLeavingWeakensTheWalls) {
    engine::Random random(0);
    TestBoard board(random);
    MakeShape(board, "#####\n#####");
    // Row 0: b flies right into the wall at (3, 0). Row 1: a flies left off the board, c flies
    // left into a.
    const int b = Place(board, {{1, 0}, {0, 0}}, 1, 0);
    const int a = Place(board, {{0, 1}, {1, 1}}, -1, 0);
    const int c = Place(board, {{3, 1}, {4, 1}}, -1, 0);
    ASSERT_TRUE(board.AddWall(3, 0, 2));
    const int wall = board.Cell(3, 0).LineId;
    ASSERT_GE(wall, LineGenerator::WallBaseId);

    using K = TapOutcome::Kind;
    const struct {
        int line;
        K kind;
        int blockedBy;
        std::vector<int> weakened, fallen;
        int wallHealth;  // 0: the wall has fallen
        size_t linesLeft;
    } steps[] = {
        {b, K::Blocked, wall, {}, {}, 2, 3}, {c, K::Blocked, a, {}, {}, 2, 3},
        {a, K::Left, -1, {wall}, {}, 1, 2},  {c, K::Left, -1, {wall}, {wall}, 0, 1},
        {b, K::Left, -1, {}, {}, 0, 0},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(::testing::Message() << "tap line " << s.line);
        const TapOutcome out = TapLine(board, s.line);
        EXPECT_EQ(out.What, s.kind);
        EXPECT_EQ(out.LineId, s.line);
        EXPECT_EQ(out.BlockedBy, s.blockedBy);
        EXPECT_EQ(out.BlockedByWall(), s.kind == K::Blocked && s.blockedBy == wall);
        EXPECT_EQ(out.WallsWeakened, s.weakened);
        EXPECT_EQ(out.WallsFallen, s.fallen);
        EXPECT_EQ(board.Walls().size(), s.wallHealth > 0 ? 1u : 0u);
        if (s.wallHealth > 0) {
            EXPECT_EQ(board.Cell(3, 0).Health, s.wallHealth);
        }
        EXPECT_EQ(board.Lines().size(), s.linesLeft);
        EXPECT_EQ(board.Lines().count(s.line), s.kind == K::Left ? 0u : 1u);
    }
}

}  // namespace
