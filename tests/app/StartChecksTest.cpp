// What the executable refuses at start, before it opens anything.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/game/TestSupport.h"

namespace {

// The status here is the decoded exit code, so tests can ask for exactly 1; -1 means the run gave
// none.
struct Outcome {
    int status = -1;
    std::string output;  // stdout and stderr
};

// The env text is placed before the quoted binary, so it can be a variable assignment or a whole
// "env -u NAME" prefix. Empty text leaves only a leading space, which the shell ignores. The args
// are not quoted here; callers quote their own paths.
Outcome Clearway(const std::string& env, const std::string& args) {
    std::string cmd = env + " '" + CLEARWAY_BINARY + "' " + args + " 2>&1";
    Outcome r;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
    int st = ::pclose(p);
    // Only a normal exit has a code to decode. Any other end becomes -1, which fails a check for 0
    // as well as one for 1.
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

}  // namespace

TEST(StartChecks, AnAssetsFolderWithoutTheGamesResourcesIsRefusedNamingWhatIsMissing) {
    auto dir = testsupport::UniqueTempDir("assets");
    const std::string data = "--data-dir '" + (dir / "data").string() + "'";
    // One layout serves two cases: the outer folder holds neither Configs nor Strings, while
    // "half" holds Configs alone. The message must name just what is absent in each.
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
    // Two of the runs were given this data folder; no store in it shows they were refused before
    // opening one.
    EXPECT_FALSE(std::filesystem::exists(dir / "data" / "prefs.sqlite3"));
    std::filesystem::remove_all(dir);
}

// The dummy and offscreen drivers are tried too: SDL can start with them although nobody would see
// a window, so the game has to treat them like a missing display. The frame limit ends a run that
// starts after all.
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
    // The same driver passes once --headless is given, so it is the missing display that was
    // refused and not the driver setting.
    EXPECT_EQ(Clearway("SDL_VIDEODRIVER=dummy", "--headless" + data).status, 0);
    std::filesystem::remove_all(dir);
}

// A data folder the game can never keep the store in is refused before anything is written.
TEST(StartChecks, AnEmptyOrOverlongDataFolderIsRefused) {
    auto dir = testsupport::UniqueTempDir("longdir");
    // Each turn adds a separator and 60 letters, 61 bytes. From a 30-byte folder nine turns give
    // 579, the first length not below 520. Short components keep each name within the usual
    // 255-byte limit, so only the total length is at issue.
    std::filesystem::path deep = dir;
    while (deep.string().size() < 520) deep /= std::string(60, 'd');
    // The quotes belong to the value: '' reaches the program as an empty argument, while nothing
    // at all would leave the option without one.
    struct Case {
        std::string dataDir;
        std::string says;
    } cases[] = {
        {"''", "the data folder is empty"},
        {"'" + deep.string() + "'", "bytes long"},
    };
    for (const auto& c : cases) {
        Outcome r = Clearway("", "--headless --frames 1 --data-dir " + c.dataDir);
        EXPECT_EQ(r.status, 1) << c.dataDir;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.dataDir << "\n" << r.output;
    }
    EXPECT_FALSE(std::filesystem::exists(deep));
    std::filesystem::remove_all(dir);
}

// While something holds the folder's lock, every run that opens the store is refused; the
// level tool and the sample screens, which never touch the player's store, still run.
TEST(StartChecks, OneGamePerDataFolder) {
    auto dir = testsupport::UniqueTempDir("lock");
    const std::string data = " --data-dir '" + dir.string() + "'";
    const std::string rec = (dir / "session.jsonl").string();
    // Recorded before the lock is taken, since this run needs the folder itself and the replay
    // case below needs the file.
    ASSERT_EQ(Clearway("", "--headless --frames 3 --record '" + rec + "'" + data).status, 0);

    // O_CLOEXEC keeps the descriptor out of the games started below. A flock lock belongs to the
    // open file, so an inherited copy could hold it after this test closes its own.
    int fd = ::open((dir / "clearway.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    // LOCK_NB makes this fail at once instead of waiting, should the recording run still hold the
    // lock.
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    struct Case {
        std::string args;
        int status;
    } cases[] = {
        {"--headless --frames 1" + data, 1},
        {"--headless --autoplay 1 --no-draw --level 2" + data, 1},
        {"--replay '" + rec + "'" + data, 1},
        {"levels dump --level 1", 0},
        {"--headless --screen RewardNode" + data, 0},
        {"--check-screens --screen RewardNode --language en" + data, 0},
    };
    for (const auto& c : cases) {
        Outcome r = Clearway("", c.args);
        EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.output;
        // The message must appear exactly when status 1 is expected, so a run that fails for
        // another reason does not pass as refused.
        const bool refused =
            r.output.find("clearway is already running on " + dir.string()) != std::string::npos;
        EXPECT_EQ(refused, c.status == 1) << c.args << "\n" << r.output;
    }
    ::close(fd);  // as when the holder dies: the kernel lets go
    // The lock file is still there; only the lock on it counts, so the command refused first above
    // now runs.
    EXPECT_EQ(Clearway("", "--headless --frames 1" + data).status, 0);
    std::filesystem::remove_all(dir);
}
