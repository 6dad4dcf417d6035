/*
 * Tests board generation from its small steps up to whole levels. A level's board follows from its
 * seed, so the number and order of random draws matter as much as the resulting lines. Several
 * tests therefore run two generators from one seed and compare their next values, or compare board
 * dumps as text.
 */
#include "tests/game/board/BoardFixture.h"

namespace {
using namespace game;
using namespace game::testing;

TEST(WeightedMapping, DrawsAtEveryPickIncludingTheLast) {
    struct Case {
        std::vector<int> weights;
        int draws;
    } cases[] = {{{1, 1, 1, 1}, 4}, {{0, 0, 0, 0}, 4}, {{3, 1, 1}, 3}, {{0, 0, 7}, 3}};
    for (const auto& c : cases) {
        engine::Random a(11), b(11);
        auto order = TestBoard::GetWeightedRandomMapping(static_cast<int>(c.weights.size()), c.weights, a);
        // The twin generator takes the expected number of draws. If the next values then agree,
        // the mapping drew exactly that often, including a draw for the last pick, where only one
        // index is left.
        for (int i = 0; i < c.draws; ++i) b.Next();
        EXPECT_EQ(a.Next(), b.Next()) << "weights of size " << c.weights.size();
        // Sorted, the result must read 0, 1, 2 and so on, which shows that no index was lost or
        // repeated.
        std::vector<int> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        for (int i = 0; i < static_cast<int>(sorted.size()); ++i) EXPECT_EQ(sorted[i], i);
    }
}

// Index 0 has no weight, so it can only be picked once the three weighted ones are gone.
TEST(WeightedMapping, ZeroWeightComesLastButIsNeverDropped) {
    engine::Random random(3);
    for (int i = 0; i < 200; ++i) {
        auto order = TestBoard::GetWeightedRandomMapping(4, {0, 5, 5, 5}, random);
        ASSERT_EQ(order.size(), 4u);
        EXPECT_EQ(order.back(), 0);
    }
}

TEST(Generator, ScanOrderIsByDistanceFromHalfSizeCentreThenRowMajor) {
    engine::Random random(0);
    TestBoard board(random);
    board.InitializeGridFromShape(4, 2, std::vector<bool>(8, true));
    // The centre is (2, 1), which is index 6. Squared distances are 1 for indices 2, 5 and 7, 2
    // for 1 and 3, 4 for 4 and 5 for 0; ties go by rising index.
    EXPECT_EQ(board.GetSortedIndices(), (std::vector<int>{6, 2, 5, 7, 1, 3, 4, 0}));
}

TEST(Generator, TwoCellShapeAlwaysGetsItsLineAndALoneCellStaysEmpty) {
    engine::Random random(0);
    TestBoard board(random);
    MakeShape(board, "##");
    board.GenerateArrows();
    ASSERT_EQ(board.Arrows().size(), 1u);
    EXPECT_EQ(board.Arrows()[0].Indices.size(), 2u);

    // Index 4 is cell (1, 1) of the 3 x 3 grid. It is too small for a line, and with no
    // neighbouring line to grow, gap filling cannot take it either.
    std::vector<bool> one(9, false);
    one[4] = true;
    board.InitializeGridFromShape(3, 3, one);
    board.GenerateArrows();
    board.FillRemainingGaps();
    EXPECT_TRUE(board.Arrows().empty());
    EXPECT_TRUE(board.IsValidAndEmpty(1, 1));
}

TEST(Generator, GeneratedBoardsAreSolvableAndKeepTheLineInvariants) {
    engine::Random random(0);
    TestBoard board(random);
    for (int level : {1, 2, 3, 5, 33, 77, 140}) {
        board.Context.PassCount = level;
        board.StartLineFromEditor();
        EXPECT_TRUE(board.CheckAllSolvable()) << level;
        // Each line is held twice, as cell indices in Lines() and as a record in Arrows(). The
        // loop checks that both agree in content and order, head first, and that the cells carry
        // the same id, length and direction.
        EXPECT_EQ(board.Lines().size(), board.Arrows().size());
        for (const auto& a : board.Arrows()) {
            auto it = board.Lines().find(a.LineId);
            ASSERT_NE(it, board.Lines().end());
            ASSERT_EQ(it->second.size(), a.Indices.size());
            for (size_t k = 0; k < a.Indices.size(); ++k) {
                ASSERT_EQ(it->second[k], a.Indices[k]);
                const GridCell* cell = &board.Cell(it->second[k]);
                EXPECT_EQ(cell->GridPos.x + cell->GridPos.y * board.Width(), a.Indices[k]);
                EXPECT_EQ(cell->LineId, a.LineId);
                EXPECT_EQ(cell->IsArrowHead, k == 0);
                EXPECT_EQ(cell->LineLength, static_cast<int>(a.Indices.size()));
                EXPECT_EQ(cell->FlyDirection, (Vec2i{a.Dx, a.Dy}));
            }
        }
    }
}

TEST(LevelStart, SeedsAndSizesOfTheGenerationPath) {
    engine::Random random(0);
    TestBoard board(random);
    EXPECT_EQ(board.LevelSeeds().size(), 1000u);
    EXPECT_EQ(board.LevelSeeds()[0], 9067);
    EXPECT_EQ(board.LevelSeeds()[9], 788);

    auto dumpOf = [&](int passCount, bool challenge = false) {
        // Replaces the whole context, so no setting from an earlier call leaks into the next
        // board.
        board.Context = {};
        board.Context.PassCount = passCount;
        board.Context.IsChallenge = challenge;
        board.StartLineFromEditor();
        return DumpBoardJson(board);
    };
    for (int level = 1; level <= 3; ++level) {
        dumpOf(level);
        EXPECT_EQ(board.Width(), 6);
        EXPECT_EQ(board.Height(), 6);
        EXPECT_TRUE(board.ColorLineIds().empty());  // generated boards never get one
    }
    EXPECT_EQ(dumpOf(57), dumpOf(57));
    EXPECT_NE(dumpOf(57), dumpOf(58));
    // 1001 takes level 1's seed (on its own size class): the same as seeding by hand.
    const std::string level1001 = dumpOf(1001);
    // Replays the level start by hand: seed, draw the width, then the height, then generate from
    // the same stream. Swapping the two draws or adding one would give another board.
    board.Random().Seed(board.LevelSeeds()[0]);
    const int w = board.Random().Range(25, 30);
    const int h = board.Random().Range(25, 30);
    board.GenerateOnShape(w, h, std::vector<bool>(w * h, true));
    EXPECT_EQ(level1001, DumpBoardJson(board));
    // Seeds repeat after 1000 levels: (2001 - 1) % 1000 is 0, as it is for 1001.
    EXPECT_EQ(level1001, dumpOf(2001));
    dumpOf(4, true);
    EXPECT_GE(board.Width(), 25);
    EXPECT_LE(board.Width(), 34);
    EXPECT_GE(board.Height(), 25);
    EXPECT_LE(board.Height(), 34);

    // The context still describes challenge level 4 from the call above; only the callback is
    // added.
    bool canDrag = false;
    board.Context.SetCanDrag = [&](bool v) { canDrag = v; };
    board.StartLineFromEditor();
    EXPECT_TRUE(canDrag);
}

// Line placement as the rule states it: walk the cells nearest the centre first, try every
// empty one, and start the walk again after each line. The game skips the tries it knows fail
// but takes their draws; the boards must be the same, also with longer minimum lines, where a
// start that can be cleared may still fail after drawing more.
void PlaceAsTheRuleStates(TestBoard& b) {
    const std::vector<int> order = b.GetSortedIndices();
    for (bool placed = true; placed;) {
        placed = false;
        for (int index : order) {
            const int x = index % b.Width(), y = index / b.Width();
            if (b.IsValidAndEmpty(x, y) && b.TryPlaceArrow(x, y)) {
                placed = true;
                // Leaves the scan after a success so that the outer loop starts again at the
                // centre. A full pass without a placement ends it.
                break;
            }
        }
    }
}

TEST(LinePlacement, SkippingHopelessCellsGivesTheRulesBoards) {
    const std::vector<std::string> shapes = {std::string(30 * 31, '#'), std::string(22 * 15, '#')};
    const int widths[] = {30, 22};
    for (size_t s = 0; s < shapes.size(); ++s) {
        std::string shape = shapes[s];
        // Turns every (width + 1)th character into a line break. For width 30 these are positions
        // 30, 61, 92 and so on, leaving rows of 30 cells.
        for (size_t i = static_cast<size_t>(widths[s]); i < shape.size();
             i += static_cast<size_t>(widths[s]) + 1)
            shape[i] = '\n';
        shape[shape.size() / 3] = '.';  // a hole off the centre
        for (int minLength : {2, 3, 5}) {
            for (int seed : {1, 4, 9}) {
                engine::Random ra(0), rb(0);
                TestBoard game(ra), rule(rb);
                for (TestBoard* b : {&game, &rule}) {
                    b->minLineLength = minLength;
                    MakeShape(*b, shape);
                    // Seeding comes after the shape is built, so both boards enter placement at
                    // the same point of the stream.
                    b->Random().Seed(seed);
                }
                game.GenerateArrows();
                PlaceAsTheRuleStates(rule);
                // Two nearly empty boards would match without proving anything.
                ASSERT_GT(rule.Arrows().size(), 3u);
                ASSERT_EQ(DumpBoardJson(game), DumpBoardJson(rule))
                    << "min length " << minLength << ", seed " << seed << "\n"
                    << shape;
                // Equal boards do not show whether one side drew more after its last line; the
                // next value does.
                EXPECT_EQ(ra.Next(), rb.Next()) << "the streams part";
            }
        }
    }
}

}  // namespace
