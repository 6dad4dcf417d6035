/*
 * Runs the fast solvability check beside the literal one and requires equal answers. The first
 * test plugs a wrapper into one board builder, so every check a build asks for is answered by both
 * and compared. The second builds two boards from equally seeded random streams, one with the
 * builder's own check and one with the literal check, and compares their JSON dumps. Both boards
 * must go through the same builds in the same order, because each build moves its stream on.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/board/FastSolvability.h"
#include "game/board/LineGenerator.h"
#include "game/leveltool/LevelTool.h"
#include "tests/game/board/BoardFixture.h"

namespace {
using namespace game;
using game::testing::TestBoard;

// Every answer of the fast check, compared with the literal check on the same state.
class CheckingSolvability final : public ISolvability {
public:
    bool IsSolvable(const BoardView& board, const std::vector<ArrowContainer>& arrows,
                    const ArrowContainer& candidate, int& insertIdx) override {
        int fastIdx = -1, literalIdx = -1;
        bool fast = _fast.IsSolvable(board, arrows, candidate, fastIdx);
        bool literal = _literal.IsSolvable(board, arrows, candidate, literalIdx);
        EXPECT_EQ(fast, literal);
        if (fast && literal) {
            EXPECT_EQ(fastIdx, literalIdx);
        }
        ++Checks;
        if (fast != literal || (literal && fastIdx != literalIdx)) ++Mismatches;
        // The builder gets the literal answer, so after a disagreement the build still follows the
        // literal path and later checks are compared on the state that path produces.
        insertIdx = literalIdx;
        return literal;
    }
    bool CheckAllSolvable(const BoardView& board, const std::vector<ArrowContainer>& arrows,
                          int changedPos) override {
        bool fast = _fast.CheckAllSolvable(board, arrows, changedPos);
        bool literal = _literal.CheckAllSolvable(board, arrows, changedPos);
        EXPECT_EQ(fast, literal);
        ++Checks;
        if (fast != literal) ++Mismatches;
        return literal;
    }
    void Prepare(const BoardView& board, const std::vector<ArrowContainer>& arrows) override {
        _fast.Prepare(board, arrows);
    }
    int Mismatches = 0;

private:
    FastSolvability _fast;
    LiteralSolvability _literal;
};

TEST(SolvabilityEquivalence, FastAnswersAsLiteralOnEveryCheckOfRealBuilds) {
    engine::Random random(0);
    TestBoard board(random);
    auto checking = std::make_unique<CheckingSolvability>();
    // The raw pointer is taken before the move: the board then owns the checker, and the pointer
    // is good for as long as the board keeps it.
    CheckingSolvability* probe = checking.get();
    board.SetSolvability(std::move(checking));
    for (int level : {1, 4, 25, 45, 70, 90, 150}) {
        board.Context.PassCount = level;
        board.StartLineFromEditor();
        // The count is not reset between levels, so one mismatch fails every later level too; the
        // first level reported is where it happened.
        EXPECT_EQ(probe->Mismatches, 0) << "level " << level;
    }
    // Guards against a probe that was hardly asked, which would also report zero mismatches.
    EXPECT_GT(probe->Checks, 1000u);
}

// Whole builds with either check give the same board, line for line and in _arrows order.
TEST(SolvabilityEquivalence, BuildsAreIdenticalWithEitherCheck) {
    engine::Random fastRandom(0), literalRandom(0);
    TestBoard fast(fastRandom), literal(literalRandom);
    literal.SetSolvability(std::make_unique<LiteralSolvability>());
    auto same = [&](const char* what, int n) {
        EXPECT_EQ(DumpBoardJson(fast), DumpBoardJson(literal)) << what << " " << n;
        EXPECT_EQ(fast.Lines().size(), literal.Lines().size());
    };
    // Every size class of the catalogue, and challenge sizes.
    for (int level : {2, 3, 9, 17, 28, 39, 52, 66, 79, 85, 99, 111, 246, 480, 777}) {
        // Only the context is cleared here. The random streams run on from level to level, so one
        // extra draw on either side also shifts the later boards.
        for (LineGenerator* b : {&fast, &literal}) {
            b->Context = {};
            b->Context.PassCount = level;
            b->StartLineFromEditor();
        }
        same("level", level);
    }
    for (int pass : {1, 2, 3}) {
        for (LineGenerator* b : {&fast, &literal}) {
            b->Context = {};
            b->Context.IsChallenge = true;
            b->Context.PassCount = pass;
            b->StartLineFromEditor();
        }
        same("challenge pass", pass);
    }
    // 34 x 34 and a board with holes (a ring with a notch).
    std::string error;
    auto ring = ParseShape(
        "..########..\n.##########.\n####....####\n###......###\n###......###\n####....####\n"
        ".##########.\n..####.###..\n",
        error);
    // Fatal on failure, because ring is dereferenced in the loop below.
    ASSERT_TRUE(ring) << error;
    for (int seed : {0, 1, 2}) {
        // Reseeding both streams before each shape makes a result depend on the seed alone, not on
        // the draws used up by earlier builds.
        fastRandom.Seed(seed);
        literalRandom.Seed(seed);
        fast.GenerateOnShape(34, 34, std::vector<bool>(34 * 34, true));
        literal.GenerateOnShape(34, 34, std::vector<bool>(34 * 34, true));
        same("34x34 seed", seed);
        fastRandom.Seed(seed);
        literalRandom.Seed(seed);
        fast.GenerateOnShape(ring->Width, ring->Height, ring->Available);
        literal.GenerateOnShape(ring->Width, ring->Height, ring->Available);
        same("ring seed", seed);
    }
}
}  // namespace
