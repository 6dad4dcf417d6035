#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/board/LineGenerator.h"
#include "game/levels/LevelTool.h"

namespace {
using namespace game;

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
    LineGenerator board(random);
    auto checking = std::make_unique<CheckingSolvability>();
    CheckingSolvability* probe = checking.get();
    board.SetSolvability(std::move(checking));
    for (int level : {1, 4, 25, 45, 70, 90, 150}) {
        board.Context.PassCount = level;
        board.StartLineFromEditor();
        EXPECT_EQ(probe->Mismatches, 0) << "level " << level;
    }
    EXPECT_GT(probe->Checks, 1000u);
}
}  // namespace
