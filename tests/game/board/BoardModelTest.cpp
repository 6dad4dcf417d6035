#include "tests/game/board/BoardFixture.h"

namespace {
using namespace game;
using namespace game::testing;

struct BoardModel : ::testing::Test {
    engine::Random random{0};
    TestBoard board{random};
};

TEST_F(BoardModel, CanGoFollowsTheRayThroughHolesIntoLinesAndWalls) {
    // Row y=2: a line at x=0..1 flying right, a hole at x=2, a line at x=3..4.
    MakeShape(board,
              "######\n"
              "##.###\n"
              "######");
    const int right = Place(board, {{1, 1}, {0, 1}}, 1, 0);          // faces the hole, then `far`
    const int far = Place(board, {{3, 1}, {4, 1}}, 0, 1);            // head on row 1, flies up
    const int border = Place(board, {{5, 0}, {4, 0}}, 1, 0);         // on the border facing out
    const int curl = Place(board, {{0, 2}, {1, 2}, {2, 2}}, -1, 0);  // flies left from the border
    const int behindBorder = Place(board, {{3, 0}, {2, 0}, {1, 0}, {0, 0}}, 1, 0);
    struct Case {
        int line;
        int expected;
    } cases[] = {{right, far}, {far, -1}, {border, -1}, {curl, -1}, {behindBorder, border}, {12345, -1}};
    for (const auto& c : cases) EXPECT_EQ(board.CanGo(c.line), c.expected) << "line " << c.line;

    // A line whose own body lies ahead of its head returns its own id.
    TestBoard loop{random};
    MakeShape(loop, "###\n###");
    const int hook = Place(loop, {{0, 0}, {0, 1}, {1, 1}, {1, 0}, {2, 0}}, 1, 0);
    EXPECT_EQ(loop.CanGo(hook), hook);

    // A wall ahead answers with a wall id.
    TestBoard walled{random};
    MakeShape(walled, "####");
    const int line = Place(walled, {{1, 0}, {0, 0}}, 1, 0);
    ASSERT_TRUE(walled.AddWall(3, 0, 2));
    EXPECT_GE(walled.CanGo(line), LineGenerator::WallBaseId);
}

TEST_F(BoardModel, RegisterMarksCellsAndRemoveLineResetsThemOnce) {
    MakeShape(board, "####");
    const int id = Place(board, {{2, 0}, {1, 0}, {0, 0}}, 1, 0);
    const GridCell& head = board.Cell(2, 0);
    EXPECT_TRUE(head.IsOccupied && head.IsArrowHead);
    EXPECT_EQ(head.LineLength, 3);
    EXPECT_EQ(board.Cell(0, 0).LineId, id);
    EXPECT_FALSE(board.Cell(1, 0).IsArrowHead);
    EXPECT_EQ(board.Cell(1, 0).FlyDirection, (Vec2i{1, 0}));

    board.RemoveLine(id);
    for (int x = 0; x < 3; ++x) {
        const GridCell& c = board.Cell(x, 0);
        EXPECT_FALSE(c.IsOccupied);
        EXPECT_TRUE(c.IsAvailable);
        EXPECT_EQ(c.LineId, -1);
        EXPECT_EQ(c.LineLength, 0);
        EXPECT_EQ(c.FlyDirection, (Vec2i{0, 0}));
    }
    EXPECT_TRUE(board.Lines().empty());
    EXPECT_TRUE(board.Arrows().empty());
    board.RemoveLine(id);  // unknown now: nothing happens
    EXPECT_TRUE(board.Lines().empty());
}

TEST_F(BoardModel, RemovingSpecialAndColourLinesLogsWhatIsLeft) {
    MakeShape(board, "####\n####");
    const int a = Place(board, {{1, 0}, {0, 0}}, 1, 0);
    const int b = Place(board, {{1, 1}, {0, 1}}, 1, 0);
    board.AddSpecialLine(a);
    board.AddSpecialLine(b);
    LogCapture log;
    board.RemoveLine(a);
    EXPECT_TRUE(log.Has("特殊线条 0 被移除，剩余 1 条"));
}

TEST_F(BoardModel, FillRateCountsOccupiedAvailableCells) {
    MakeShape(board, "##.\n##.");
    EXPECT_FLOAT_EQ(board.CalculateFillRate(), 0.0f);
    Place(board, {{0, 0}, {1, 0}}, -1, 0);
    EXPECT_FLOAT_EQ(board.CalculateFillRate(), 50.0f);
    Place(board, {{0, 1}, {1, 1}}, -1, 0);
    EXPECT_FLOAT_EQ(board.CalculateFillRate(), 100.0f);

    TestBoard empty{random};
    empty.InitializeGridFromShape(3, 3, std::vector<bool>(9, false));
    EXPECT_FLOAT_EQ(empty.CalculateFillRate(), 0.0f);
}

TEST_F(BoardModel, ValidityTests) {
    MakeShape(board, "#.\n##");
    Place(board, {{0, 0}, {1, 0}}, -1, 0);
    EXPECT_TRUE(board.IsValidPosition(1, 1));
    EXPECT_FALSE(board.IsValidPosition(2, 0));
    EXPECT_FALSE(board.IsValidPosition(0, -1));
    EXPECT_TRUE(board.IsValidAndEmpty(0, 1));
    EXPECT_FALSE(board.IsValidAndEmpty(1, 1));  // hole
    EXPECT_FALSE(board.IsValidAndEmpty(0, 0));  // taken
    EXPECT_FALSE(board.IsValidAndEmpty(5, 5));  // outside
}

TEST_F(BoardModel, ResetDataEmptiesTheBoardStateButKeepsTheGrid) {
    MakeShape(board, "###");
    Place(board, {{0, 0}, {1, 0}}, -1, 0);
    board.ResetData();
    EXPECT_TRUE(board.Lines().empty());
    EXPECT_TRUE(board.Arrows().empty());
    EXPECT_EQ(board.NextLineId(), 0);
    EXPECT_FALSE(board.FoundAny());
    EXPECT_EQ(board.GridMinX(), 9999);
    EXPECT_EQ(board.GridMaxY(), -1);
    EXPECT_EQ(board.Width(), 3);
}

}  // namespace

// Lines are kept as cell indices: rebuilding the grid under them (a larger level) must not
// leave them pointing at freed cells.
TEST_F(BoardModel, LinesSurviveAGridRebuiltUnderThem) {
    board.Context.PassCount = 2;
    board.StartLineFromEditor();
    ASSERT_FALSE(board.Lines().empty());
    board.Context.PassCount = 40;
    board.InitializeGrid();  // 15 x 15 or more, the old lines still registered
    // The fresh grid is empty, so nothing stands in any old line's way.
    for (const auto& [id, cells] : board.Lines()) EXPECT_EQ(board.CanGo(id), -1) << id;
    const int first = board.Lines().begin()->first;
    board.RemoveLine(first);
    EXPECT_EQ(board.Lines().count(first), 0u);
}
