// Players' progress depends on level N staying the same board: these digests change only on
// purpose. They hash the dump line of every board (members in their fixed order) plus '\n'.
#include "tests/game/board/BoardFixture.h"

namespace {
using namespace game;

TEST(GoldenBoards, GenerationPathOfLevels1To1000) {
    engine::Random random(0);
    LineGenerator board(random);
    uint64_t digest = Fnv1a("");
    for (int level = 1; level <= 1000; ++level) {
        board.Context = {};
        board.Context.PassCount = level;
        board.StartLineFromEditor();
        digest = Fnv1a(DumpBoardJson(board) + "\n", digest);
    }
    EXPECT_EQ(digest, 8732804135122820587ull) << std::hex << digest;
}

TEST(GoldenBoards, Boards34x34FromSeeds0To99) {
    engine::Random random(0);
    LineGenerator board(random);
    const std::vector<bool> all(34 * 34, true);
    uint64_t digest = Fnv1a("");
    for (int seed = 0; seed < 100; ++seed) {
        random.Seed(seed);
        board.GenerateOnShape(34, 34, all);
        digest = Fnv1a(DumpBoardJson(board) + "\n", digest);
    }
    EXPECT_EQ(digest, 3115464141101629335ull) << std::hex << digest;
}

}  // namespace
