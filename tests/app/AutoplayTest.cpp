// The autoplay soak run as testers start it: the real binary, headless, from a fresh data folder.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

struct Result {
    int status = -1;
    std::string out;
};

Result Clearway(const std::string& args) {
    const std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '") + CLEARWAY_BINARY +
                            "' " + args + " 2>/dev/null";
    Result r;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    const int st = ::pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

fs::path FreshDir(const std::string& tag) {
    fs::path dir =
        fs::temp_directory_path() / ("clearway_autoplay_" + tag + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

TEST(Autoplay, PlaysTheFirst25LevelsAndSavesTheProgress) {
    const fs::path dir = FreshDir("25");
    const Result r = Clearway("--headless --no-draw --autoplay 25 --data-dir '" + dir.string() + "'");
    ASSERT_EQ(r.status, 0) << r.out;
    std::istringstream in(r.out);
    int expected = 1;
    const std::set<std::string> keys{"level",   "lines",    "taps",          "hearts_left",
                                     "seconds", "build_ms", "worst_frame_ms"};
    for (std::string line; std::getline(in, line);) {
        const nlohmann::json j = nlohmann::json::parse(line);
        std::set<std::string> got;
        for (const auto& [k, v] : j.items()) got.insert(k);
        EXPECT_EQ(got, keys) << line;
        EXPECT_EQ(j["level"].get<int>(), expected) << line;
        EXPECT_GT(j["lines"].get<int>(), 0) << line;
        // Only lines that can leave are tapped: one tap a line, no heart lost.
        EXPECT_EQ(j["taps"].get<int>(), j["lines"].get<int>()) << line;
        EXPECT_EQ(j["hearts_left"].get<int>(), 3) << line;
        // At least the start wait and the grow, in game time.
        EXPECT_GE(j["seconds"].get<double>(), 1.6) << line;
        ++expected;
    }
    EXPECT_EQ(expected, 26);
    // The next run starts where this one stopped.
    const Result next = Clearway("--headless --no-draw --autoplay 1 --data-dir '" + dir.string() + "'");
    ASSERT_EQ(next.status, 0);
    EXPECT_EQ(nlohmann::json::parse(next.out)["level"].get<int>(), 26);
    fs::remove_all(dir);
}

TEST(Autoplay, StartsFromTheLevelAsked) {
    const fs::path dir = FreshDir("level");
    const Result r =
        Clearway("--headless --no-draw --autoplay 2 --level 40 --data-dir '" + dir.string() + "'");
    ASSERT_EQ(r.status, 0);
    std::istringstream in(r.out);
    std::string first, second;
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_EQ(nlohmann::json::parse(first)["level"].get<int>(), 40);
    EXPECT_EQ(nlohmann::json::parse(second)["level"].get<int>(), 41);
    fs::remove_all(dir);
}

// Boards taller than the space between the bars: on 132 every free line's head is under a bar
// or off the window at the start zoom, on 371 the last line is; a player drags and zooms.
TEST(Autoplay, ReachesFreeLinesUnderTheBarsOrOutOfView) {
    for (int level : {132, 371}) {
        const fs::path dir = FreshDir("reach" + std::to_string(level));
        const Result r = Clearway("--headless --no-draw --autoplay 1 --level " + std::to_string(level) +
                                  " --data-dir '" + dir.string() + "'");
        ASSERT_EQ(r.status, 0) << "level " << level << ": " << r.out;
        const nlohmann::json j = nlohmann::json::parse(r.out);
        EXPECT_EQ(j["level"].get<int>(), level);
        // A drag or a pinch is never taken for a tap on a line.
        EXPECT_EQ(j["taps"].get<int>(), j["lines"].get<int>()) << "level " << level;
        EXPECT_EQ(j["hearts_left"].get<int>(), 3) << "level " << level;
        fs::remove_all(dir);
    }
}

TEST(Autoplay, PlaysADailyChallengeWhichCountsAsALevelPassed) {
    const fs::path dir = FreshDir("challenge");
    // The challenge's result leads home, where the next numbered level is started.
    const Result r = Clearway("--headless --no-draw --autoplay 2 --challenge 2026-03-05 --data-dir '" +
                              dir.string() + "'");
    ASSERT_EQ(r.status, 0) << r.out;
    std::istringstream in(r.out);
    std::string first, second;
    std::getline(in, first);
    std::getline(in, second);
    const nlohmann::json day = nlohmann::json::parse(first);
    EXPECT_EQ(day["challenge"].get<std::string>(), "2026-03-05");
    EXPECT_EQ(day["taps"].get<int>(), day["lines"].get<int>());
    const nlohmann::json level = nlohmann::json::parse(second);
    EXPECT_EQ(level["level"].get<int>(), 2);
    EXPECT_FALSE(level.contains("challenge"));
    EXPECT_GT(level["lines"].get<int>(), 0);
    const Result next = Clearway("--headless --no-draw --autoplay 1 --data-dir '" + dir.string() + "'");
    ASSERT_EQ(next.status, 0);
    EXPECT_EQ(nlohmann::json::parse(next.out)["level"].get<int>(), 3);

    for (const char* bad : {"2026-02-30", "5 March"})
        EXPECT_NE(Clearway(std::string("--headless --autoplay 1 --challenge '") + bad + "' --data-dir '" +
                           dir.string() + "'")
                      .status,
                  0)
            << bad;
    fs::remove_all(dir);
}

TEST(Autoplay, LoseFirstLosesEachLevelOnceThenRevivesOrRestartsInTurnAndWins) {
    struct Expect {
        int level;
        std::string lost, recovery;
        int extraTaps;  // the bumped lines
    };
    struct Run {
        std::string args;
        std::vector<Expect> levels;
    };
    const std::vector<Run> runs = {
        // Level 1 has fewer than three blocked lines: won at once.
        {"--autoplay 3 --level 1", {{1, "", "", 0}, {2, "heart", "restart", 3}, {3, "heart", "revive", 3}}},
        // From level 16 both ways back go through the desktop host's ads.
        {"--autoplay 2 --level 16", {{16, "heart", "restart", 3}, {17, "heart", "revive", 3}}},
        // Timed levels: the countdown runs out; the second revival is a rewarded ad.
        {"--autoplay 2 --level 21", {{21, "time", "restart", 0}, {22, "time", "revive", 0}}},
        // The revive's ad fails and the loss screen stays: the player gives up and restarts.
        {"--ads fail --autoplay 2 --level 16",
         {{16, "heart", "restart", 3}, {17, "heart", "failed revive, restart", 3}}},
        {"--ads fail --autoplay 2 --level 21",
         {{21, "time", "restart", 0}, {22, "time", "failed revive, restart", 0}}},
    };
    for (const Run& run : runs) {
        SCOPED_TRACE(run.args);
        const fs::path dir = FreshDir("lose");
        const Result r =
            Clearway("--headless --no-draw --lose-first " + run.args + " --data-dir '" + dir.string() + "'");
        ASSERT_EQ(r.status, 0) << r.out;
        std::istringstream in(r.out);
        size_t i = 0;
        for (std::string line; std::getline(in, line); ++i) {
            ASSERT_LT(i, run.levels.size()) << line;
            const Expect& e = run.levels[i];
            const nlohmann::json j = nlohmann::json::parse(line);
            EXPECT_EQ(j["level"].get<int>(), e.level) << line;
            EXPECT_EQ(j["lost"].get<std::string>(), e.lost) << line;
            EXPECT_EQ(j["recovery"].get<std::string>(), e.recovery) << line;
            EXPECT_EQ(j["taps"].get<int>(), j["lines"].get<int>() + e.extraTaps) << line;
            EXPECT_EQ(j["hearts_left"].get<int>(), 3) << line;
        }
        EXPECT_EQ(i, run.levels.size());
        fs::remove_all(dir);
    }
}

}  // namespace

namespace {

// Width and height from a PNG's header, or zeros.
std::pair<uint32_t, uint32_t> PngSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char h[24] = {};
    in.read(reinterpret_cast<char*>(h), sizeof h);
    if (!in || h[1] != 'P' || h[2] != 'N' || h[3] != 'G') return {0, 0};
    auto be = [&](int at) {
        return (uint32_t{h[at]} << 24) | (uint32_t{h[at + 1]} << 16) | (uint32_t{h[at + 2]} << 8) | h[at + 3];
    };
    return {be(16), be(20)};
}

TEST(LevelPicture, DrawsALevelOrALevelFileAndRefusesAFileThatCannotBePlayed) {
    const fs::path dir = FreshDir("render");
    const fs::path byNumber = dir / "level2.png";
    ASSERT_EQ(Clearway("levels render --level 2 --size 270x480 --out '" + byNumber.string() + "'").status, 0);
    EXPECT_EQ(PngSize(byNumber), (std::pair<uint32_t, uint32_t>{270, 480}));
    const fs::path byFile = dir / "level40.png";
    ASSERT_EQ(
        Clearway("levels render --level '" CLEARWAY_SOURCE_ASSETS "/Configs/Normal/level_40.json' --out '" +
                 byFile.string() + "' --size 480x270")
            .status,
        0);
    EXPECT_EQ(PngSize(byFile), (std::pair<uint32_t, uint32_t>{480, 270}));
    const fs::path broken = dir / "broken.json";
    std::ofstream(broken) << "{\"XSize\": 3}";
    EXPECT_EQ(
        Clearway("levels render --level '" + broken.string() + "' --out '" + (dir / "x.png").string() + "'")
            .status,
        1);
    EXPECT_EQ(
        Clearway("levels render --level 2 --size 10x10 --out '" + (dir / "y.png").string() + "'").status, 1);
    fs::remove_all(dir);
}

}  // namespace
