#include "tests/game/board/BoardFixture.h"

namespace {
using namespace game;
using namespace game::testing;

struct MergeFill : ::testing::Test {
    engine::Random random{0};
    TestBoard board{random};
};

TEST_F(MergeFill, TwoShortLinesInARowBecomeOneUnderTheFrontId) {
    // Registered rear first, then front first: the front line keeps its id either way.
    for (bool rearFirst : {true, false}) {
        TestBoard b{random};
        MakeShape(b, "####");
        int rear = -1, front = -1;
        if (rearFirst) {
            rear = Place(b, {{1, 0}, {0, 0}}, 1, 0);
            front = Place(b, {{3, 0}, {2, 0}}, 1, 0);
        } else {
            front = Place(b, {{3, 0}, {2, 0}}, 1, 0);
            rear = Place(b, {{1, 0}, {0, 0}}, 1, 0);
        }
        LogCapture log;
        b.MergeShortLines();
        ASSERT_EQ(b.Lines().size(), 1u) << rearFirst;
        EXPECT_EQ(b.Lines().count(rear), 0u);
        ASSERT_EQ(b.Arrows().size(), 1u);
        EXPECT_EQ(b.Arrows()[0].LineId, front);
        EXPECT_EQ(b.Arrows()[0].Indices, (std::vector<int>{3, 2, 1, 0}));
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(b.Cell(x, 0).LineId, front);
            EXPECT_EQ(b.Cell(x, 0).LineLength, 4);
            EXPECT_EQ(b.Cell(x, 0).IsArrowHead, x == 3);
        }
        EXPECT_TRUE(log.Has("合并了 1 条短线"));
    }
}

TEST_F(MergeFill, ShortLineWithoutAnAlignedPartnerStays) {
    MakeShape(board, "####\n####");
    Place(board, {{1, 0}, {0, 0}}, 1, 0);
    Place(board, {{3, 1}, {2, 1}}, 1, 0);   // same way, other row
    Place(board, {{2, 0}, {3, 0}}, -1, 0);  // in line, other way
    LogCapture log;
    board.MergeShortLines();
    EXPECT_EQ(board.Lines().size(), 3u);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(MergeFill, GapIsFilledAtATailBeforeAHead) {
    // The gap (1,1) touches the tail of A (below) and the head of B (above).
    MakeShape(board,
              ".##\n"
              ".#.\n"
              "##.");
    const int a = Place(board, {{0, 0}, {1, 0}}, 0, -1);
    const int b = Place(board, {{1, 2}, {2, 2}}, 0, 1);
    LogCapture log;
    board.FillRemainingGaps();
    EXPECT_EQ(board.Cell(1, 1).LineId, a);
    EXPECT_EQ(board.Lines().at(a).size(), 3u);
    EXPECT_EQ(board.Lines().at(b).size(), 2u);
    EXPECT_EQ(board.Cell(0, 0).LineLength, 3);
    EXPECT_TRUE(log.Has("填充了 1 个空格点"));
}

TEST_F(MergeFill, HeadGrowthTurnsTheLine) {
    MakeShape(board,
              ".##\n"
              ".#.\n"
              "...");
    const int b = Place(board, {{1, 2}, {2, 2}}, 0, 1);
    board.FillRemainingGaps();
    ASSERT_EQ(board.Lines().at(b).size(), 3u);
    const ArrowContainer& arrow = board.Arrows()[0];
    EXPECT_EQ(arrow.HeadX, 1);
    EXPECT_EQ(arrow.HeadY, 1);
    EXPECT_EQ(arrow.Dx, 0);
    EXPECT_EQ(arrow.Dy, -1);
    EXPECT_TRUE(board.Cell(1, 1).IsArrowHead);
    EXPECT_FALSE(board.Cell(1, 2).IsArrowHead);
    EXPECT_EQ(board.Cell(2, 2).FlyDirection, (Vec2i{0, -1}));
}

TEST_F(MergeFill, ExitCellIsNeverTakenAtTheTailAndUnsolvableGrowthIsUndone) {
    MakeShape(board, "##\n##");
    const int a = Place(board, {{1, 0}, {0, 0}, {0, 1}}, 0, 1);  // exit cell (1,1) touches the tail
    EXPECT_FALSE(board.TryExtendAtTail(a, 1, 1));
    EXPECT_EQ(board.Arrows()[0].Indices.size(), 3u);
    EXPECT_FALSE(board.Cell(1, 1).IsOccupied);
}

TEST_F(MergeFill, GrowthThatWouldLockTheBoardIsRefused) {
    // T flies left into U; U flies right over the hole into the gap next to T's tail. Filling
    // the gap from T would make each wait for the other, so the gap stays empty.
    MakeShape(board,
              "###\n"
              "#.#");
    const int t = Place(board, {{1, 1}, {2, 1}}, -1, 0);
    Place(board, {{0, 0}, {0, 1}}, 1, 0);
    LogCapture log;
    board.FillRemainingGaps();
    EXPECT_FALSE(board.Cell(2, 0).IsOccupied);
    EXPECT_EQ(board.Lines().at(t).size(), 2u);
    EXPECT_EQ(board.Arrows()[0].Indices.size(), 2u);
    EXPECT_TRUE(board.CheckAllSolvable());
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(MergeFill, FullBoardLogsNothing) {
    MakeShape(board, "##");
    Place(board, {{0, 0}, {1, 0}}, -1, 0);
    LogCapture log;
    board.FillRemainingGaps();
    EXPECT_TRUE(log.lines.empty());
}

// Gap filling as the rule states it: scan every cell from (0, 0) again after each fill and
// take the first that fills. The game skips cells whose answer cannot have changed; the boards
// must be the same.
void FillAsTheRuleStates(TestBoard& b) {
    for (bool again = true; again;) {
        again = false;
        for (int y = 0; y < b.Height() && !again; ++y)
            for (int x = 0; x < b.Width() && !again; ++x)
                again = b.IsValidAndEmpty(x, y) && b.TryFillEmptyPoint(x, y);
    }
}

TEST(GapFilling, SkippingCellsThatCannotFillGivesTheRulesBoards) {
    std::string holed;
    for (int y = 0; y < 36; ++y) {
        for (int x = 0; x < 36; ++x)
            holed += (x - 18) * (x - 18) + (y - 18) * (y - 18) < 40 || (x * y) % 13 == 5 ? '.' : '#';
        holed += '\n';
    }
    const std::string full34(34 * 35, '#'), wide(48 * 21, '#');
    auto rows = [](std::string s, int w) {
        for (size_t i = static_cast<size_t>(w); i < s.size(); i += static_cast<size_t>(w) + 1) s[i] = '\n';
        return s;
    };
    int filledCells = 0, turnedHeads = 0;
    for (const std::string& shape : {holed, rows(full34, 34), rows(wide, 48)}) {
        for (int seed = 1; seed <= 12; ++seed) {
            engine::Random ra(0), rb(0);
            TestBoard game(ra), rule(rb);
            for (TestBoard* b : {&game, &rule}) {
                MakeShape(*b, shape);
                b->Random().Seed(seed);
                b->GenerateArrows();
                b->MergeShortLines();
            }
            std::vector<std::pair<int, int>> heads;
            for (const auto& a : rule.Arrows()) heads.emplace_back(a.HeadX, a.HeadY);
            const float before = rule.CalculateFillRate();
            game.FillRemainingGaps();
            FillAsTheRuleStates(rule);
            ASSERT_EQ(DumpBoardJson(game), DumpBoardJson(rule)) << "seed " << seed << "\n" << shape;
            filledCells += rule.CalculateFillRate() > before ? 1 : 0;
            for (size_t i = 0; i < heads.size() && i < rule.Arrows().size(); ++i)
                turnedHeads +=
                    heads[i] != std::make_pair(rule.Arrows()[i].HeadX, rule.Arrows()[i].HeadY) ? 1 : 0;
        }
    }
    // The table reaches both kinds of fill, or it would prove nothing about the skipping.
    EXPECT_GT(filledCells, 0);
    EXPECT_GT(turnedHeads, 0);
}

}  // namespace
