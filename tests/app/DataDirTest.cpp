/*
 * Runs the real executable for one headless frame and checks which files it leaves behind in the
 * folder it was given.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tests/game/TestSupport.h"

// The executable opens its store and log file in the folder --data-dir names.
TEST(DataDirTest, StoreAndLogsLiveInTheDataFolder) {
    // The space in the name shows that the whole path reaches the program as one argument.
    auto dir = testsupport::UniqueTempDir("app") / "profile two";
    std::string cmd = std::string("\"") + CLEARWAY_BINARY + "\" --headless --frames 1 --data-dir \"" +
                      dir.string() + "\" >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "prefs.sqlite3"));
    ASSERT_TRUE(std::filesystem::is_directory(dir / "Logs"));
    EXPECT_FALSE(std::filesystem::is_empty(dir / "Logs"));
    std::filesystem::remove_all(dir.parent_path());
}
