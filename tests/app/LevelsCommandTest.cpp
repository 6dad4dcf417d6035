// The level tool as level makers run it, and the shipped level files.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "game/levels/ConfigViewer.h"
#include "game/levels/LevelConfig.h"
#include "game/levels/LevelManager.h"
#include "game/leveltool/LevelTool.h"

namespace {
namespace fs = std::filesystem;
using namespace game;

// The status stays -1 when the command could not be started or did not exit normally, so it
// matches neither the 0 nor the 1 that tests expect.
struct Result {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs `clearway ARGS` and returns its exit status, standard output and standard error.
Result Clearway(const std::string& args) {
    // The process id and this counter give each call its own error file, so test processes running
    // side by side do not overwrite each other's.
    static int calls = 0;
    const fs::path errFile = fs::temp_directory_path() / ("clearway_tool_err_" + std::to_string(::getpid()) +
                                                          "_" + std::to_string(calls++));
    // Standard output comes through the pipe and standard error through the file, which keeps the
    // two apart. The arguments go to the shell as they are, so callers quote their own paths.
    std::string cmd = std::string("'") + CLEARWAY_BINARY + "' " + args + " 2>'" + errFile.string() + "'";
    Result r;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    // Waits for the command to end; only then is the error file complete and ready to read.
    int st = ::pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    std::ifstream in(errFile, std::ios::binary);
    r.err.assign(std::istreambuf_iterator<char>(in), {});
    fs::remove(errFile);
    return r;
}

// The newlines are dropped, and a final newline adds no empty entry: "a\nb\n" gives two lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

// Reads the bytes unchanged, as the digest needs. A file that cannot be opened gives an empty
// string, not a failure here.
std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Named after the running test, so it must be called from inside one. A second call in the same
// test returns the same folder with its contents kept.
fs::path TempDir() {
    fs::path dir =
        fs::temp_directory_path() / ("clearway_tool_" + std::to_string(::getpid()) + "_" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
    return dir;
}

// The files are sorted because a directory walk has no fixed order and the content digest depends
// on it. A missing folder gives an empty list, so callers must check for that.
std::vector<fs::path> ShippedLevelFiles() {
    std::vector<fs::path> files;
    fs::path root = fs::path(CLEARWAY_SOURCE_ASSETS) / "Configs";
    if (!fs::exists(root)) return files;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

TEST(LevelsCommand, DumpPrintsOneCompactLinePerLevel) {
    Result r = Clearway("levels dump --level 2-4 --assets '" CLEARWAY_SOURCE_ASSETS "'");
    ASSERT_EQ(r.status, 0);
    auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 3u);
    for (const auto& l : lines) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(l.rfind("{\"XSize\":", 0), 0u) << l;
        EXPECT_NE(l.find("\"Arrows\":[{\"LineId\":"), std::string::npos);
        auto parsed = ParseLevelConfig(l);
        ASSERT_TRUE(parsed.Data) << parsed.Error;
        EXPECT_FALSE(ValidateLevelConfig(*parsed.Data, true).has_value());
    }
    // Many levels are built on all cores; the lines still come in the order asked.
    Result many = Clearway("levels dump --level 95-135");
    ASSERT_EQ(many.status, 0);
    EXPECT_EQ(Lines(many.out).size(), 41u);
    // One job and the default number must print the same bytes, so the split of the work may
    // change neither a board nor its place.
    EXPECT_EQ(many.out, Clearway("levels dump --level 95-135 --jobs 1").out);
    // Level 95 is at index 0, so index 25 is level 120. The newline that Lines removed is put back
    // for the comparison.
    EXPECT_EQ(Lines(many.out)[25] + "\n", Clearway("levels dump --level 120").out);
    // Level 1 ships a file: the dump is that file's board, ids in file order.
    Result first = Clearway("levels dump --level 1");
    ASSERT_EQ(first.status, 0);
    EXPECT_EQ(first.out.rfind("{\"XSize\":4,\"YSize\":4,\"Arrows\":[{\"LineId\":0,", 0), 0u) << first.out;
}

// The libraries a `levels` run had mapped at its end, from its hidden --list-libraries.
std::vector<std::string> LibrariesOf(const Result& r) {
    std::vector<std::string> libs;
    for (const auto& l : Lines(r.err))
        if (l.rfind("library: ", 0) == 0) libs.push_back(l.substr(9));
    return libs;
}

bool AnySdl(const std::vector<std::string>& libs) {
    return std::any_of(libs.begin(), libs.end(),
                       [](const std::string& l) { return l.find("libSDL") != std::string::npos; });
}

TEST(LevelsCommand, TheToolNeverLoadsTheFrontEnd) {
    for (const char* args :
         {"levels --list-libraries --jobs 1 dump --level 1-3", "levels --list-libraries view --level 7",
          "levels --list-libraries check '" CLEARWAY_SOURCE_ASSETS "/Configs/Normal/level_1.json'"}) {
        Result r = Clearway(args);
        ASSERT_EQ(r.status, 0) << args << r.err;
        auto libs = LibrariesOf(r);
        // Without this, an empty list would pass the next check and prove nothing.
        ASSERT_FALSE(libs.empty()) << args << ": the switch listed nothing";
        EXPECT_FALSE(AnySdl(libs)) << args << r.err;
    }
#ifdef CLEARWAY_HAVE_SDL
    // A picture needs the front end: the same list shows it there.
    const fs::path out = TempDir() / "board.png";
    Result render =
        Clearway("levels --list-libraries render --level 2 --size 64x64 --out '" + out.string() + "'");
    ASSERT_EQ(render.status, 0) << render.err;
    // Also the control for the checks above: it shows that the list does name SDL once it is
    // loaded.
    EXPECT_TRUE(AnySdl(LibrariesOf(render))) << render.err;
    EXPECT_TRUE(fs::exists(out));
    fs::remove_all(out.parent_path());
#endif
}

TEST(LevelsCommand, ChallengeDumpUsesTheDayFileOrGeneratesOnTheChallengeTable) {
    Result shipped = Clearway("levels dump --challenge 2024-03-07");
    ASSERT_EQ(shipped.status, 0);
    // The path holds the month and day without leading zeros, and no year: 2024-03-07 is 3/7.json.
    auto file = ParseLevelConfig(Slurp(fs::path(CLEARWAY_SOURCE_ASSETS) / "Configs/Challenge/3/7.json"));
    auto dumped = ParseLevelConfig(shipped.out);
    ASSERT_TRUE(file.Data && dumped.Data);
    // Both sides are written out again by the same function, so spacing and key order in the
    // shipped file do not matter.
    EXPECT_EQ(LevelFileJson(*file.Data), LevelFileJson(*dumped.Data));

    // An assets folder without that day's file.
    fs::path empty = TempDir();
    // The folders exist but hold nothing, so the board has to be generated.
    fs::create_directories(empty / "Configs");
    fs::create_directories(empty / "Strings");
    Result generated =
        Clearway("levels dump --challenge 2024-03-07 --pass 3 --assets '" + empty.string() + "'");
    ASSERT_EQ(generated.status, 0);
    auto board = ParseLevelConfig(generated.out);
    ASSERT_TRUE(board.Data);
    EXPECT_GE(board.Data->XSize, 25);
    EXPECT_LE(board.Data->XSize, 34);
    // A second run must print the same bytes, so the board may not depend on the clock or on a
    // fresh random seed.
    EXPECT_EQ(Clearway("levels dump --challenge 2024-03-07 --pass 3 --assets '" + empty.string() + "'").out,
              generated.out);
    fs::remove_all(empty);
}

TEST(LevelsCommand, BadArgumentsFailWithNonZeroStatus) {
    // Among these are a reversed range (5-2), a leap day in a year that has none, and subcommands
    // given nothing to work on.
    for (const char* args : {"levels dump --level 0", "levels dump --level 5-2", "levels dump --level x",
                             "levels dump --challenge 2023-02-29", "levels dump", "levels view",
                             "levels view /nonexistent/file.json",
                             "levels make --shape /nonexistent --seed 1", "levels", "levels check"}) {
        EXPECT_NE(Clearway(args).status, 0) << args;
    }
    // Help that was asked for is a success, while a bare "levels" in the list above is an error.
    EXPECT_EQ(Clearway("levels --help").status, 0);
}

TEST(LevelsCommand, ViewPrintsTheViewerReport) {
    fs::path dir = TempDir();
    const std::string text =
        R"({"XSize":3,"YSize":2,"Arrows":[{"Dx":0,"Dy":1,"X":0,"Y":1,"Indices":[3,0,1],"BendCount":1},)"
        R"({"Dx":1,"Dy":0,"X":2,"Y":1,"Indices":[5,4]}]})";
    std::ofstream(dir / "small.json") << text;
    Result r = Clearway("levels view '" + (dir / "small.json").string() + "'");
    ASSERT_EQ(r.status, 0);
    std::string expected;
    // The expected text comes from the same Report function called in this process, so the test
    // covers what the command prints, not the wording of the report.
    for (const auto& e : ConfigViewer::Report(*ParseLevelConfig(text).Data)) expected += e + "\n";
    EXPECT_EQ(r.out, expected);
    EXPECT_EQ(r.out.find("[info]"), std::string::npos);

    // Both lines of this board can leave at once, one upwards and one to the right, so there is
    // nothing to warn about.
    EXPECT_EQ(r.err, "");

    // A file that reads but cannot be played: the report, then one warning naming the fault.
    const std::string stuck = R"({"XSize":4,"YSize":1,"Arrows":[{"Dx":1,"Dy":0,"X":1,"Y":0,"Indices":[1,0]},)"
                              R"({"Dx":-1,"Dy":0,"X":2,"Y":0,"Indices":[2,3]}]})";
    // Two lines stand head to head on one row: the head at x = 1 points right at x = 2, and the
    // head at x = 2 points left at x = 1. Each blocks the other, so neither can leave.
    std::ofstream(dir / "stuck.json") << stuck;
    Result warned = Clearway("levels view '" + (dir / "stuck.json").string() + "'");
    // The viewer only warns about such a board; the check command fails on the same one.
    EXPECT_EQ(warned.status, 0);
    expected.clear();
    for (const auto& e : ConfigViewer::Report(*ParseLevelConfig(stuck).Data)) expected += e + "\n";
    EXPECT_EQ(warned.out, expected);
    ASSERT_EQ(Lines(warned.err).size(), 1u) << warned.err;
    EXPECT_NE(warned.err.find("warning: " + (dir / "stuck.json").string() + ": greedy play"),
              std::string::npos)
        << warned.err;

    // Cut off in the middle, so there is no board to report on, and that does fail.
    std::ofstream(dir / "broken.json") << "{\"XSize\":";
    EXPECT_EQ(Clearway("levels view '" + (dir / "broken.json").string() + "'").status, 1);
    fs::remove_all(dir);
}

TEST(LevelsCommand, CheckReportsEachFileAndFailsOnAnyFault) {
    fs::path dir = TempDir();
    std::ofstream(dir / "good.json")
        << R"({"XSize":2,"YSize":1,"Arrows":[{"Dx":1,"Dy":0,"X":1,"Y":0,"Indices":[1,0]}]})";
    std::ofstream(dir / "stuck.json") << R"({"XSize":4,"YSize":1,"Arrows":[{"Dx":1,"Dy":0,"X":1,"Y":0,)"
                                         R"("Indices":[1,0]},{"Dx":-1,"Dy":0,"X":2,"Y":0,"Indices":[2,3]}]})";
    // Valid JSON with a size but no arrows, so it reads well and fails only at the check.
    std::ofstream(dir / "empty.json") << R"({"XSize":4,"YSize":1,"Arrows":[]})";
    Result ok = Clearway("levels check '" + (dir / "good.json").string() + "'");
    EXPECT_EQ(ok.status, 0);
    EXPECT_NE(ok.out.find("good.json: OK"), std::string::npos);
    Result bad = Clearway("levels check '" + (dir / "good.json").string() + "' '" +
                          (dir / "stuck.json").string() + "' '" + (dir / "empty.json").string() + "'");
    EXPECT_EQ(bad.status, 1);
    auto lines = Lines(bad.out);
    // One line per file in the order given: the fault in the second file does not keep the third
    // from being checked.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[1].find("greedy play"), std::string::npos);
    EXPECT_NE(lines[2].find("no line"), std::string::npos);
    fs::remove_all(dir);
}

TEST(LevelsCommand, MakeBuildsACheckedFileOnTheShape) {
    fs::path dir = TempDir();
    std::ofstream(dir / "shape.txt") << "..####..\n.######.\n########\n###..###\n###..###\n########\n";
    const std::string out = (dir / "made.json").string();
    Result r =
        Clearway("levels make --shape '" + (dir / "shape.txt").string() + "' --seed 5 --out '" + out + "'");
    ASSERT_EQ(r.status, 0);
    // With --out the level goes to the file, and the shape view goes to standard error.
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("--- Shape View"), std::string::npos);
    auto data = ParseLevelConfig(Slurp(out));
    ASSERT_TRUE(data.Data);
    EXPECT_EQ(data.Data->XSize, 8);
    EXPECT_EQ(data.Data->YSize, 6);
    // The check returns a fault or nothing, so no value means the board passed.
    EXPECT_FALSE(CheckLevelText(Slurp(out)).has_value());
    // Holes stay holes: (3,1) and (0,5) are '.' in the picture (top row is y = 5).
    for (const auto& a : data.Data->Arrows)
        for (int i : a.Indices) {
            // A cell's index is x + y * XSize, here 8 wide: (3,1) is 11 and (0,5) is 40.
            EXPECT_NE(i, 3 + 1 * 8);
            EXPECT_NE(i, 0 + 5 * 8);
        }
    // The same seed makes the same file.
    const std::string again = (dir / "again.json").string();
    ASSERT_EQ(
        Clearway("levels make --shape '" + (dir / "shape.txt").string() + "' --seed 5 --out '" + again + "'")
            .status,
        0);
    EXPECT_EQ(Slurp(out), Slurp(again));
    // Without --out, standard output is the level file alone, so `> file.json` gives one.
    Result printed = Clearway("levels make --shape '" + (dir / "shape.txt").string() + "' --seed 5");
    ASSERT_EQ(printed.status, 0);
    EXPECT_EQ(printed.out, Slurp(out));
    EXPECT_NE(printed.err.find("--- Shape View"), std::string::npos);
    fs::remove_all(dir);
}

TEST(ShippedLevels, EveryFilePassesTheCheck) {
    auto files = ShippedLevelFiles();
    // Fails early when the assets are not found; with no files the command below would only report
    // bad arguments.
    ASSERT_FALSE(files.empty());
    std::string args = "levels check";
    for (const auto& f : files) args += " '" + f.string() + "'";
    Result r = Clearway(args);
    EXPECT_EQ(r.status, 0) << r.out;
    auto lines = Lines(r.out);
    // As many lines as files, so none was skipped without a word.
    EXPECT_EQ(lines.size(), files.size());
    for (const auto& l : lines) EXPECT_NE(l.find(": OK"), std::string::npos) << l;
}

TEST(ShippedLevels, ContentCoversTheCatalogueInItsSizeClasses) {
    const fs::path configs = fs::path(CLEARWAY_SOURCE_ASSETS) / "Configs";
    // A file that is missing or does not parse counts as 0 by 0, which is below every band and so
    // fails the size checks.
    auto sizeOf = [&](const fs::path& p) {
        auto parsed = ParseLevelConfig(Slurp(p));
        return parsed.Data ? std::make_pair(parsed.Data->XSize, parsed.Data->YSize) : std::make_pair(0, 0);
    };
    // The smallest and largest side allowed for a level, used for width and height alike: level 20
    // may be 12 to 14 cells, level 21 already 15 to 17.
    auto band = [](int level) {
        if (level <= 20) return std::make_pair(12, 14);
        if (level <= 40) return std::make_pair(15, 17);
        if (level <= 60) return std::make_pair(18, 20);
        if (level <= 80) return std::make_pair(21, 22);
        if (level <= 100) return std::make_pair(23, 24);
        return std::make_pair(25, 29);
    };
    ASSERT_TRUE(fs::exists(configs / "Normal/level_1.json"));
    // Each of these levels must ship a file, since a missing one has size 0 by 0.
    for (int level : LevelManager::NightmareLv()) {
        auto [w, h] = sizeOf(configs / ("Normal/level_" + std::to_string(level) + ".json"));
        auto [lo, hi] = band(level);
        EXPECT_TRUE(w >= lo && w <= hi && h >= lo && h <= hi) << level << ": " << w << "x" << h;
    }
    int superHard = 0;
    for (int level : LevelManager::SpHardLv()) {
        fs::path p = configs / ("Normal/level_" + std::to_string(level) + ".json");
        // These levels may lack a file; those that have one must fit their band.
        if (!fs::exists(p)) continue;
        ++superHard;
        auto [w, h] = sizeOf(p);
        auto [lo, hi] = band(level);
        EXPECT_TRUE(w >= lo && w <= hi && h >= lo && h <= hi) << level << ": " << w << "x" << h;
    }
    // Keeps the skip above from hiding a folder that has lost most of these files.
    EXPECT_GE(superHard, 20);
    // February has 29 days here, so the leap day needs a board too: 366 files in all.
    const int days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int m = 1; m <= 12; ++m)
        for (int d = 1; d <= days[m - 1]; ++d) {
            auto [w, h] =
                sizeOf(configs / ("Challenge/" + std::to_string(m) + "/" + std::to_string(d) + ".json"));
            EXPECT_TRUE(w >= 25 && w <= 34 && h >= 25 && h <= 34) << m << "/" << d;
        }
}

// Changes to shipped content are noticed: players' progress depends on level N staying the same.
TEST(ShippedLevels, ContentDigest) {
    uint64_t digest = Fnv1a("");
    const fs::path root = fs::path(CLEARWAY_SOURCE_ASSETS);
    for (const auto& f : ShippedLevelFiles()) {
        // The path is hashed as well as the content, so a renamed or moved file changes the
        // digest. It is taken relative to the assets and with forward slashes, so where the source
        // lies makes no difference. Each result is the starting value of the next hash, which
        // makes the order count.
        digest = Fnv1a(fs::relative(f, root).generic_string() + "\n", digest);
        digest = Fnv1a(Slurp(f), digest);
    }
    // On a mismatch the message prints the digest of the files as they are now.
    EXPECT_EQ(digest, 5381303102849849257ull) << digest;
}

}  // namespace
