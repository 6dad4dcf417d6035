/*
 * Runs ConfigViewer on level texts held in memory and compares its report character by character,
 * column padding included. ParseConfig returns the report as separate entries (summary, index
 * grid, shape view) and also logs; when there is nothing it can read, it returns no entries and
 * logs an error.
 */
#include <gtest/gtest.h>

#include "game/levels/ConfigViewer.h"
#include "tests/game/board/BoardFixture.h"

namespace {
using namespace game;

TEST(ConfigViewer, ReportOfASmallFileWithFaults) {
    // Arrow 2 has an unknown direction and a cell outside the grid: printed, not refused.
    ConfigViewer viewer;
    // Indices count along the rows from Y 0, so with XSize 3 index 5 is X 2, Y 1. Index 9 is
    // beyond the last cell, 5.
    viewer.configFile =
        R"({"XSize":3,"YSize":2,"Arrows":[{"Dx":0,"Dy":1,"X":0,"Y":1,"Indices":[3,0,1],"BendCount":1},)"
        R"({"Dx":1,"Dy":0,"X":2,"Y":1,"Indices":[5,4]},{"Dx":2,"Dy":0,"X":2,"Y":0,"Indices":[2,9]}]})";
    game::testing::LogCapture log;
    const std::vector<std::string> entries = viewer.ParseConfig();
    ASSERT_EQ(entries.size(), 3u);
    // Used Cells adds up the lengths of the Indices lists, 3 + 2 + 2 = 7, and so includes the 9
    // that has no cell. Empty Cells is 6 - 7 = -1, shown without clamping.
    EXPECT_EQ(entries[0],
              "========================================\n"
              "         Config Viewer\n"
              "========================================\n"
              "Grid Size: 3 x 2\n"
              "Total Cells: 6\n"
              "Arrow Count: 3\n"
              "Used Cells: 7\n"
              "Empty Cells: -1\n"
              "\n"
              "--- Arrow Details ---\n"
              "#    FlyDir Head       Len  Bend \n"
              "----------------------------------------\n"
              "0    UP     (0,1)    3    1    \n"
              "1    RIGHT  (2,1)    2    0    \n"
              "2    ?      (2,0)    2    0    ");
    // The highest Y is printed first, so the picture has Y pointing up as UP does.
    EXPECT_EQ(entries[1],
              "--- 2D Grid (Arrow Index) ---\n"
              "Number = arrow index, * after number = arrow head\n"
              "\n"
              "Y\\X    0   1   2\n"
              "  1| 0^   1  1> \n"
              "  0|  0   0  2? ");
    EXPECT_EQ(entries[2],
              "--- Shape View (* = head, # = body, . = empty) ---\n"
              "Y\\X    0   1   2\n"
              "  1|   *   #   *\n"
              "  0|   #   #   *");
    EXPECT_EQ(log.Count(engine::log::Level::Info), 3);
}

TEST(ConfigViewer, DirectionNamesAndMissingOrUnreadableFiles) {
    struct Case {
        int dx, dy;
        const char* name;
        const char* glyph;
    } cases[] = {{1, 0, "RIGHT", ">"},
                 {0, 1, "UP", "^"},
                 {0, -1, "DOWN", "v"},
                 {-1, 0, "LEFT", "<"},
                 {1, 1, "?", "?"}};
    for (const auto& c : cases) {
        EXPECT_STREQ(ConfigViewer::GetDirName(c.dx, c.dy), c.name);
        EXPECT_STREQ(ConfigViewer::GetDirArrow(c.dx, c.dy), c.glyph);
    }
    ConfigViewer viewer;
    game::testing::LogCapture log;
    // configFile has not been set at this point.
    EXPECT_TRUE(viewer.ParseConfig().empty());
    EXPECT_TRUE(log.Has("Please assign a Config.json TextAsset"));
    viewer.configFile = "{broken";
    EXPECT_TRUE(viewer.ParseConfig().empty());
    // One capture spans both failed calls, so this is their total.
    EXPECT_EQ(log.Count(engine::log::Level::Error), 2);
}

}  // namespace
