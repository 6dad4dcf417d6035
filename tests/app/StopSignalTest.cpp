#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "game/save/PrefsStore.h"
#include "tests/game/TestSupport.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The game started in the background, its output in a file; the shell execs it, so the pid is the game's.
pid_t Start(const std::string& args, const fs::path& out) {
    const std::string cmd =
        std::string("exec \"") + CLEARWAY_BINARY + "\" " + args + " >\"" + out.string() + "\" 2>&1";
    const char* argv[] = {"/bin/sh", "-c", cmd.c_str(), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) return -1;
    return pid;
}

// Polls a process the test started: there is no event to wait on across processes.
bool WaitFor(const std::function<bool()>& ready, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        if (ready()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return ready();
}

// The exit status after SIGTERM, or -1 when it is still running after 30 s (then killed).
int TerminateAndWait(pid_t pid) {
    kill(pid, SIGTERM);
    int status = 0;
    if (WaitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; }, 30)) return status;
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

std::optional<int32_t> StoredInt(const fs::path& folder, const char* key) {
    game::PrefsStore::Open(folder);
    auto v = game::PrefsStore::GetInt(key);
    game::PrefsStore::Close();
    return v;
}

}  // namespace

// SIGTERM stops every kind of run as closing the window does: exit 0, the store kept. A replay
// that may run for ten million frames, and a long autoplay, each stopped while they play.
TEST(StopSignal, SigtermEndsAReplayAndAnAutoplayWithTheStoreKept) {
    const fs::path dir = testsupport::UniqueTempDir("signal");
    const fs::path data = dir / "data";
    fs::create_directories(data);
    game::PrefsStore::Open(data);
    game::PrefsStore::SetInt("PassCount", 7);
    game::PrefsStore::Close();

    {
        std::ofstream(dir / "long.jsonl") << "{\"clearway_session\":1,\"step\":0.0166666666666666,\"width\":"
                                             "540,\"height\":960,\"store\":[]}\n"
                                          << "{\"end\":10000000,\"picture\":\"0\",\"store\":[]}\n";
        const fs::path marker = dir / "replay.marker";
        pid_t pid = Start("--replay \"" + (dir / "long.jsonl").string() + "\" --data-dir \"" + data.string() +
                              "\" --marker \"" + marker.string() + "\"",
                          dir / "replay.out");
        ASSERT_GT(pid, 0);
        ASSERT_TRUE(WaitFor([&] { return Slurp(marker).find("frame 30\n") != std::string::npos; }, 60))
            << Slurp(dir / "replay.out");
        const int status = TerminateAndWait(pid);
        const std::string out = Slurp(dir / "replay.out");
        ASSERT_NE(status, -1) << "still running 30 s after SIGTERM: " << out;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << out;
        EXPECT_NE(out.find("replay: stopped after"), std::string::npos) << out;
        EXPECT_EQ(StoredInt(data, "PassCount"), 7) << "a replay never touches the player's store";
    }
    {
        pid_t pid =
            Start("--headless --autoplay 100000 --no-draw --level 1 --data-dir \"" + data.string() + "\"",
                  dir / "autoplay.out");
        ASSERT_GT(pid, 0);
        auto levels = [&] {
            const std::string out = Slurp(dir / "autoplay.out");
            size_t n = 0;
            for (size_t at = out.find("{\"level\""); at != std::string::npos;
                 at = out.find("{\"level\"", at + 1))
                ++n;
            return n;
        };
        ASSERT_TRUE(WaitFor([&] { return levels() >= 2; }, 120)) << Slurp(dir / "autoplay.out");
        const int status = TerminateAndWait(pid);
        const std::string out = Slurp(dir / "autoplay.out");
        ASSERT_NE(status, -1) << "still running 30 s after SIGTERM: " << out;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << out;
        // Every level it printed as won is in the store.
        const auto passed = StoredInt(data, "PassCount");
        ASSERT_TRUE(passed.has_value());
        EXPECT_GE(*passed, static_cast<int>(levels()) + 1) << out;
    }
    fs::remove_all(dir);
}
