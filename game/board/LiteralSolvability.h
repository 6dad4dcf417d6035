#pragma once
#include <vector>

#include "game/board/Solvability.h"

namespace game {

// The check exactly as designed: a fresh test grid and passes over all arrows until one pass
// removes nothing. Slow but plain; it is the reference the fast check is proven against.
class LiteralSolvability final : public ISolvability {
public:
    bool IsSolvable(const BoardView& board, const std::vector<ArrowContainer>& arrows,
                    const ArrowContainer& candidate, int& insertIdx) override;
    bool CheckAllSolvable(const BoardView& board, const std::vector<ArrowContainer>& arrows,
                          int changedPos) override;

    // The ray test of one arrow inside the simulation.
    static bool CanArrowFly(const BoardView& board, const ArrowContainer& arrow,
                            const std::vector<std::vector<int>>& testGrid, const std::vector<bool>& removed,
                            int removedCount);

private:
    bool Run(const BoardView& board, const std::vector<const ArrowContainer*>& list, int candidatePos,
             int& insertIdx);
};

}  // namespace game
