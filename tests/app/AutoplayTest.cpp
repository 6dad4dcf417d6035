// The autoplay soak run as testers start it: the real binary, headless, from a fresh data folder.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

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

}  // namespace
