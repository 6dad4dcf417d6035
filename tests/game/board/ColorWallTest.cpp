/*
 * Checks two board features that change as lines leave: the coloured line chosen on boards loaded
 * from JSON, and walls that block lines until their health runs out. Boards are either read
 * through configJson or built by hand with Place, and RemoveLine and AllWallLossHealth then play
 * the clears.
 */
#include "tests/game/board/BoardFixture.h"

namespace {
using namespace game;
using namespace game::testing;

// Three lines of 2, 5 and 9 cells on a 9 x 3 board, in that file order.
const char* kThreeLines = R"({"XSize":9,"YSize":3,"Arrows":[)"
                          R"({"Dx":1,"Dy":0,"X":1,"Y":0,"Indices":[1,0]},)"
                          R"({"Dx":1,"Dy":0,"X":4,"Y":1,"Indices":[13,12,11,10,9]},)"
                          R"({"Dx":1,"Dy":0,"X":8,"Y":2,"Indices":[26,25,24,23,22,21,20,19,18]}]})";

// The lengths are 2, 5 and 9, so the median is the 5-cell line, which has id 1 as the second in
// the file.
TEST(ColorLines, FileBoardMarksTheMedianLineExceptOnTheFirstLevel) {
    engine::Random random(0);
    TestBoard board(random);
    board.configJson = kThreeLines;
    board.Context.PassCount = 2;
    ASSERT_TRUE(board.StartLineFromConfig());
    EXPECT_EQ(board.ColorLineIds(), (std::set<int>{1}));

    // Has to exist before the removal: its constructor switches on PrintLog, without which the
    // board's line would not show.
    LogCapture log;
    board.RemoveLine(1);
    EXPECT_TRUE(log.Has("彩色线条 1 被移除，剩余 0 条"));
    EXPECT_TRUE(board.ColorLineIds().empty());

    board.Context.PassCount = 1;  // FristLvIndex
    ASSERT_TRUE(board.StartLineFromConfig());
    EXPECT_TRUE(board.ColorLineIds().empty());
}

// With four lines of 2 cells the upper middle, position 4 / 2 = 2, is taken. Sorting by length
// must leave equal lines in place, or another id could land there.
TEST(ColorLines, EqualLengthsKeepRegistryOrder) {
    engine::Random random(0);
    TestBoard board(random);
    board.Context.PassCount = 5;
    board.configJson =
        R"({"XSize":2,"YSize":4,"Arrows":[{"Dx":-1,"Dy":0,"X":0,"Y":0,"Indices":[0,1]},)"
        R"({"Dx":-1,"Dy":0,"X":0,"Y":1,"Indices":[2,3]},{"Dx":-1,"Dy":0,"X":0,"Y":2,"Indices":[4,5]},)"
        R"({"Dx":-1,"Dy":0,"X":0,"Y":3,"Indices":[6,7]}]})";
    ASSERT_TRUE(board.StartLineFromConfig());
    EXPECT_EQ(board.ColorLineIds(), (std::set<int>{2}));
}

TEST(Walls, HealthIsClampedToTheLineCountAndFallsOneStepPerClear) {
    engine::Random random(0);
    TestBoard board(random);
    MakeShape(board, "#####\n#####");
    const int a = Place(board, {{0, 1}, {1, 1}}, -1, 0);
    const int b = Place(board, {{1, 0}, {0, 0}}, 1, 0);
    ASSERT_TRUE(board.AddWall(3, 0, 9));
    ASSERT_TRUE(board.AddWall(4, 1, 1));
    // Two lines are on the board, so health 9 drops to 2, while the wall with health 1 is already
    // below the limit.
    board.ClampWallHealth();
    EXPECT_EQ(board.Cell(3, 0).Health, 2);
    EXPECT_GE(board.CanGo(b), LineGenerator::WallBaseId);

    board.RemoveLine(a);
    // RemoveLine leaves wall health alone; this separate call takes one step from each wall, 2 to
    // 1 and 1 to 0.
    board.AllWallLossHealth();
    EXPECT_EQ(board.Walls().size(), 1u);  // the health-1 wall fell
    EXPECT_FALSE(board.Cell(4, 1).IsOccupied);
    EXPECT_TRUE(board.Cell(4, 1).IsAvailable);
    EXPECT_EQ(board.Cell(3, 0).Health, 1);
    EXPECT_GE(board.CanGo(b), LineGenerator::WallBaseId);
    board.AllWallLossHealth();
    EXPECT_TRUE(board.Walls().empty());
    EXPECT_EQ(board.CanGo(b), -1);
}

}  // namespace
