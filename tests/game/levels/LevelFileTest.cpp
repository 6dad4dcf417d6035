/*
 * Gives level texts to LineGenerator and CheckLevelText and checks what is built, what is refused
 * and what is played instead. A text takes one of two ways in: the fixture writes it as level 7
 * into a temporary assets folder, where StartLine finds it through PassCount, or a test sets
 * configJson and calls StartLineFromConfig. After a refused file the board must equal one
 * generated from the same seed, so each comparison depends on both sides starting with an unused
 * Random.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

#include <fstream>

#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "game/board/LineGenerator.h"
#include "game/leveltool/LevelTool.h"
#include "tests/game/board/BoardFixture.h"

namespace {
using namespace game;
namespace fs = std::filesystem;

// A throwaway assets folder holding Configs/Normal/level_7.json.
class LevelFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time out of each
        // other's folders.
        _dir = fs::temp_directory_path() / ("clearway_levels_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(_dir / "Configs/Normal");
        engine::Resources::SetRoot(_dir);
    }
    void TearDown() override {
        // The root is shared by the whole process, so it goes back to the real assets before the
        // folder it points to is deleted.
        engine::Resources::SetRoot(CLEARWAY_SOURCE_ASSETS);
        std::error_code ec;
        // The overload with an error code does not throw, so a failed clean-up cannot fail the
        // test.
        fs::remove_all(_dir, ec);
    }
    void Write(const std::string& text) {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before anything reads it.
        std::ofstream(_dir / "Configs/Normal/level_7.json", std::ios::binary) << text;
        // The same path is rewritten for case after case; without this a text loaded earlier could
        // be served again.
        engine::Resources::ClearCache();
    }
    // Dumps the board that the generator makes for a level from seed 0. A test that compares its
    // own board with this one must use seed 0 as well.
    static std::string Generated(int level) {
        engine::Random random(0);
        LineGenerator board(random);
        board.Context.PassCount = level;
        board.StartLineFromEditor();
        return DumpBoardJson(board);
    }
    fs::path _dir;
};

// A 3 by 2 board where a cell's index is Y * 3 + X. The first line runs from its head 3 at (0,1)
// through 0 to 1, the second from its head 5 at (2,1) to 4, and index 2 at (2,0) is left over.
const char* kGood = R"({"XSize":3,"YSize":2,"Extra":{"a":[1]},"Arrows":[)"
                    R"({"Dx":0,"Dy":1,"X":0,"Y":1,"Indices":[3,0,1],"BendCount":1,"LineId":77},)"
                    R"({"Dx":1,"Dy":0,"X":2,"Y":1,"Indices":[5,4]}]})";

TEST_F(LevelFile, SoundFileIsBuiltAsWrittenAndUnknownMembersAreIgnored) {
    Write(kGood);
    engine::Random random(0);
    LineGenerator board(random);
    board.Context.PassCount = 7;
    board.StartLine();
    EXPECT_TRUE(board.useJsonConfig);
    EXPECT_TRUE(board.IsHardLevelBoard());
    ASSERT_EQ(board.Arrows().size(), 2u);
    // The id is the line's position in Arrows, not the 77 written in the file.
    EXPECT_EQ(board.Arrows()[0].LineId, 0);
    EXPECT_EQ(board.Arrows()[0].Indices, (std::vector<int>{3, 0, 1}));
    EXPECT_FALSE(board.Cell(2, 0).IsAvailable);  // named by no line: a hole
    EXPECT_TRUE(board.Cell(1, 1).IsAvailable);
    EXPECT_EQ(board.GridMaxX(), 2);
    EXPECT_EQ(board.GridMinY(), 0);
}

TEST_F(LevelFile, SameLinesInAnotherOrderGiveTheSameCellsWithOtherIds) {
    engine::Random random(0);
    LineGenerator a(random), b(random);
    a.configJson = kGood;
    b.configJson = R"({"XSize":3,"YSize":2,"Arrows":[{"Dx":1,"Dy":0,"X":2,"Y":1,"Indices":[5,4]},)"
                   R"({"Dx":0,"Dy":1,"X":0,"Y":1,"Indices":[3,0,1]}]})";
    ASSERT_TRUE(a.StartLineFromConfig());
    ASSERT_TRUE(b.StartLineFromConfig());
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(a.Cell(x, y).IsOccupied, b.Cell(x, y).IsOccupied);
            EXPECT_EQ(a.Cell(x, y).FlyDirection, b.Cell(x, y).FlyDirection);
        }
    // The line with its head at (2,1) is second in one text and first in the other, so only its id
    // differs.
    EXPECT_EQ(a.Cell(2, 1).LineId, 1);
    EXPECT_EQ(b.Cell(2, 1).LineId, 0);
}

TEST_F(LevelFile, FileWithoutLinesBuildsAnEmptyBoardButIsNotPlayed) {
    engine::Random random(0);
    LineGenerator board(random);
    board.configJson = R"({"XSize":4,"YSize":3,"Arrows":[]})";
    // Loading accepts an empty Arrows list and still takes the size from the text; it is
    // CheckLevelText below that reports it.
    ASSERT_TRUE(board.StartLineFromConfig());
    EXPECT_EQ(board.Width(), 4);
    EXPECT_FALSE(board.FoundAny());
    EXPECT_FLOAT_EQ(board.CalculateFillRate(), 0.0f);
    EXPECT_TRUE(CheckLevelText(board.configJson).has_value());
}

// The grid cases use width 3. Indices 2 and 0 share a row but lie two columns apart, so they are
// not neighbours. The list 0,1,2,5,4,1 moves one step at a time but returns to 1. A head at X 1, Y
// 1 is index 4, so a list starting with 1 does not begin at the head. Index 6 is one past the last
// cell.
TEST_F(LevelFile, MalformedFileLogsOneErrorAndTheLevelIsGenerated) {
    struct Case {
        const char* text;
        const char* fault;  // part of the logged reason
    } cases[] = {
        {"{\"XSize\":3", "not valid JSON"},
        {"[1,2]", "not a JSON object"},
        {R"({"XSize":"3","YSize":2,"Arrows":[]})", "XSize must be an integer"},
        {R"({"XSize":3.5,"YSize":2,"Arrows":[]})", "XSize must be an integer"},
        {R"({"XSize":3,"YSize":2,"Arrows":{}})", "Arrows must be an array"},
        {R"({"XSize":3,"YSize":2,"Arrows":[7]})", "arrow 0: not an object"},
        {R"({"XSize":3,"YSize":2,"Arrows":[{"Dx":1,"Dy":0,"X":1,"Y":0,"Indices":[1,0.5]}]})",
         "Indices must be an integer"},
        {R"({"XSize":3,"YSize":2,"Arrows":[{"Dx":1,"Dy":0,"X":1,"Y":0,"Indices":[1,0],"BendCount":null}]})",
         "BendCount must be an integer"},
        {R"({"XSize":0,"YSize":2,"Arrows":[]})", "XSize 0 is outside 1..100"},
        {R"({"XSize":3,"YSize":101,"Arrows":[]})", "YSize 101 is outside 1..100"},
        {R"({"XSize":3,"YSize":2})", "no line"},
        {R"({"XSize":3,"YSize":2,"Arrows":[{"Dx":1,"Dy":0,"X":1,"Y":0,"Indices":[1]}]})",
         "at least two cells"},
        {R"({"XSize":3,"YSize":2,"Arrows":[{"Dx":1,"Dy":0,"X":2,"Y":0,"Indices":[2,0]}]})", "not neighbours"},
        {R"({"XSize":3,"YSize":2,"Arrows":[{"Dx":1,"Dy":0,"X":0,"Y":0,"Indices":[0,1,2,5,4,1]}]})",
         "already used"},
        {R"({"XSize":3,"YSize":2,"Arrows":[{"Dx":1,"Dy":0,"X":1,"Y":1,"Indices":[1,0]}]})",
         "Indices[0] is not the head"},
        {R"({"XSize":3,"YSize":2,"Arrows":[{"Dx":1,"Dy":0,"X":1,"Y":0,"Indices":[1,-1]}]})",
         "outside the grid"},
        {R"({"XSize":3,"YSize":2,"Arrows":[{"Dx":1,"Dy":0,"X":2,"Y":1,"Indices":[5,6]}]})",
         "outside the grid"},
        {R"({"XSize":3,"YSize":2,"Arrows":[{"Dx":1,"Dy":1,"X":1,"Y":0,"Indices":[1,0]}]})",
         "not a unit step"},
        {R"({"XSize":3,"YSize":2,"Arrows":[{"Dx":0,"Dy":0,"X":1,"Y":0,"Indices":[1,0]}]})",
         "not a unit step"},
        {R"({"XSize":3,"YSize":2,"Arrows":[{"Dx":2,"Dy":0,"X":1,"Y":0,"Indices":[1,0]}]})",
         "not a unit step"},
        {R"({"XSize":99999999999,"YSize":2,"Arrows":[]})", "out of the integer range"},
    };
    // Made before the first case writes a file, so no level file can influence it.
    const std::string generated = Generated(7);
    for (const auto& c : cases) {
        Write(c.text);
        // A new Random for each case: numbers drawn while reading the bad text would shift the
        // sequence and could change the generated board.
        engine::Random random(0);
        LineGenerator board(random);
        board.Context.PassCount = 7;
        game::testing::LogCapture log;
        board.StartLine();
        EXPECT_EQ(log.Count(engine::log::Level::Error), 1) << c.text;
        ASSERT_FALSE(log.lines.empty());
        bool named = false;
        for (const auto& [level, line] : log.lines) {
            if (level != engine::log::Level::Error) continue;
            // The message has to name the resource, without its extension, as well as the reason,
            // so that a bad file can be found from the log alone.
            named = line.find("Configs/Normal/level_7") != std::string::npos &&
                    line.find(c.fault) != std::string::npos;
            EXPECT_TRUE(named) << line << " | expected " << c.fault;
        }
        // The sound file for this same level sets both flags; the generated replacement must leave
        // them off.
        EXPECT_FALSE(board.useJsonConfig);
        EXPECT_FALSE(board.IsHardLevelBoard());
        EXPECT_EQ(DumpBoardJson(board), generated) << c.text;
        EXPECT_TRUE(CheckLevelText(c.text).has_value());
    }
}

TEST_F(LevelFile, UnwinnableFileFailsTheCheckOnly) {
    // Two lines facing each other: the format is sound, greedy play is stuck.
    const char* stuck = R"({"XSize":4,"YSize":1,"Arrows":[{"Dx":1,"Dy":0,"X":1,"Y":0,"Indices":[1,0]},)"
                        R"({"Dx":-1,"Dy":0,"X":2,"Y":0,"Indices":[2,3]}]})";
    auto fault = CheckLevelText(stuck);
    ASSERT_TRUE(fault.has_value());
    EXPECT_NE(fault->find("greedy play"), std::string::npos);
    // Both heads of kGood stand at the edge they fly towards, (0,1) going up and (2,1) going
    // right, so each line can leave at once.
    EXPECT_FALSE(CheckLevelText(kGood).has_value());
}

}  // namespace
