// What the executable refuses at start, before it opens anything.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/game/TestSupport.h"

namespace {

struct Outcome {
    int status = -1;
    std::string output;  // stdout and stderr
};

Outcome Clearway(const std::string& env, const std::string& args) {
    std::string cmd = env + " '" + CLEARWAY_BINARY + "' " + args + " 2>&1";
    Outcome r;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
    int st = ::pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

}  // namespace

TEST(StartChecks, AnAssetsFolderWithoutTheGamesResourcesIsRefusedNamingWhatIsMissing) {
    auto dir = testsupport::UniqueTempDir("assets");
    const std::string data = "--data-dir '" + (dir / "data").string() + "'";
    std::filesystem::create_directories(dir / "half" / "Configs");
    struct Case {
        std::string args;
        std::string missing;
    } cases[] = {
        {"--headless --frames 1 --assets '" + dir.string() + "' " + data, "has no Configs/ and Strings/"},
        {"--headless --frames 1 --assets '" + (dir / "half").string() + "' " + data, "has no Strings/"},
        {"levels dump --level 1 --assets '" + dir.string() + "'", "has no Configs/ and Strings/"},
    };
    for (const auto& c : cases) {
        Outcome r = Clearway("", c.args);
        EXPECT_EQ(r.status, 1) << c.args;
        EXPECT_NE(r.output.find(c.missing), std::string::npos) << c.args << "\n" << r.output;
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "data" / "prefs.sqlite3"));
    std::filesystem::remove_all(dir);
}

TEST(StartChecks, WithoutADisplayTheGameSaysSoAndSuggestsHeadless) {
    auto dir = testsupport::UniqueTempDir("nodisplay");
    const std::string data = " --frames 2 --data-dir '" + dir.string() + "'";
    for (const char* env : {"env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "SDL_VIDEODRIVER=dummy",
                            "SDL_VIDEODRIVER=offscreen"}) {
        Outcome r = Clearway(env, data);
        EXPECT_NE(r.status, 0) << env;
        EXPECT_NE(r.output.find("no display found"), std::string::npos) << env << "\n" << r.output;
        EXPECT_NE(r.output.find("--headless"), std::string::npos) << env;
    }
    EXPECT_EQ(Clearway("SDL_VIDEODRIVER=dummy", "--headless" + data).status, 0);
    std::filesystem::remove_all(dir);
}
