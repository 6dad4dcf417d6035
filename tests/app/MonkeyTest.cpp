#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/game/TestSupport.h"
#include "tests/support/RunGame.h"

namespace {

namespace fs = std::filesystem;

using Outcome = testsupport::RunResult;

Outcome Clearway(const std::string& env, const std::string& args) {
    return testsupport::RunClearway(args, 300, testsupport::Stderr::Drop, env);
}

}  // namespace

// A clean run says so with its counts and slowest frames, and without --data-dir it plays on a
// fresh folder, never the player's own.
TEST(Monkey, ARunOfRandomInputHoldsEveryInvariantAndLeavesThePlayersDataAlone) {
    const fs::path dir = testsupport::UniqueTempDir("monkey");
    const std::string env = "XDG_DATA_HOME=\"" + (dir / "xdg").string() + "\"";
    Outcome r = Clearway(env, "--headless --monkey 300 --seed 3");
    EXPECT_TRUE(WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0) << r.out;
    EXPECT_NE(r.out.find("monkey: seed 3: 300 events over "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("every invariant held"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("monkey: slowest frames: event "), std::string::npos) << r.out;
    EXPECT_FALSE(fs::exists(dir / "xdg" / "clearway")) << "the player's data folder was used";
    fs::remove_all(dir);
}

// The first broken invariant ends the run with exit 1, naming seed, event and invariant: here a
// damaged strings file, logged as an error as soon as the game starts.
TEST(Monkey, AnErrorInTheLogIsAFindingNamingSeedAndEvent) {
    const fs::path dir = testsupport::UniqueTempDir("monkey");
    fs::create_directories(dir / "assets" / "Configs");
    fs::create_directories(dir / "assets" / "Strings");
    std::ofstream(dir / "assets" / "Strings" / "strings.json") << "{\"cut off";
    Outcome r = Clearway("", "--headless --monkey 50 --seed 11 --assets \"" + (dir / "assets").string() +
                                 "\" --data-dir \"" + (dir / "data").string() + "\"");
    EXPECT_TRUE(WIFEXITED(r.status) && WEXITSTATUS(r.status) == 1) << r.out;
    EXPECT_NE(r.out.find("monkey: seed 11 event "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(": LOG ERROR: Strings file is damaged"), std::string::npos) << r.out;
    fs::remove_all(dir);
}
