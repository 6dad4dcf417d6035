// A level's cash reward when the game is killed at each point of the level's ending, then
// started again: a claimed reward is credited exactly once, an offer never answered comes back
// once, and the balance is the sum of the grants the log file names.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "game/save/PrefsStore.h"
#include "tests/game/TestSupport.h"

namespace {

struct Outcome {
    int status = -1;
    bool killed = false;
};

Outcome Clearway(const std::string& args) {
    const std::string cmd = std::string("'") + CLEARWAY_BINARY + "' " + args + " >/dev/null 2>&1";
    FILE* p = ::popen(cmd.c_str(), "r");
    Outcome r;
    if (!p) return r;
    const int st = ::pclose(p);
    // The shell reports a child killed by a signal as 128 + the signal.
    r.killed =
        (WIFSIGNALED(st) && WTERMSIG(st) == SIGKILL) || (WIFEXITED(st) && WEXITSTATUS(st) == 128 + SIGKILL);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

// The frame at which each marker event first happened.
std::map<std::string, int> EventFrames(const std::filesystem::path& marker) {
    std::map<std::string, int> frames;
    std::ifstream in(marker);
    int frame = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("frame ", 0) == 0)
            frame = std::stoi(line.substr(6));
        else
            frames.emplace(line, frame);
    }
    return frames;
}

int Count(const std::filesystem::path& file, const std::string& text) {
    std::ifstream in(file);
    int n = 0;
    for (std::string line; std::getline(in, line);) n += line.find(text) != std::string::npos;
    return n;
}

// Every credit the wallet logged in this data folder: how many for `reason`, and their sum.
struct Ledger {
    int credits = 0;
    long long total = 0;
};
Ledger ReadLedger(const std::filesystem::path& dir, const std::string& reason) {
    Ledger l;
    const std::string tag = "Wallet: credit ";
    for (const auto& f : std::filesystem::directory_iterator(dir / "Logs")) {
        std::ifstream in(f.path());
        for (std::string line; std::getline(in, line);) {
            const size_t at = line.find(tag);
            if (at == std::string::npos) continue;
            const std::string rest = line.substr(at + tag.size());
            const size_t space = rest.find(' ');
            l.total += std::stoll(rest.substr(space + 1));
            l.credits += rest.substr(0, space) == reason;
        }
    }
    return l;
}

struct Saved {
    int passCount = 0;
    float cash = 0;
};
Saved ReadStore(const std::filesystem::path& dir) {
    Saved s;
    if (!game::PrefsStore::Open(dir)) return s;
    s.passCount = game::PrefsStore::GetInt("PassCount").value_or(1);
    s.cash = game::PrefsStore::GetFloat("CashCount").value_or(0);
    game::PrefsStore::Close();
    return s;
}

}  // namespace

TEST(RewardKills, AClaimedRewardIsCreditedOnceAndAnUnansweredOfferComesBackOnce) {
    const auto root = testsupport::UniqueTempDir("kills");
    // The autoplayer closes level 30's offer: the base amount after an interstitial.
    const std::string play = "--headless --no-draw --autoplay 1 --level 30";
    const std::string reason = "v2_pass";
    ASSERT_EQ(Clearway(play + " --data-dir '" + (root / "whole").string() + "' --marker '" +
                       (root / "whole.txt").string() + "'")
                  .status,
              0);
    const auto at = EventFrames(root / "whole.txt");
    for (const char* e : {"level_started", "screen_open PassLevelNode", "screen_open RewardNodeForce",
                          "screen_open AdOverlayNode", "screen_open ShowMoneyNode", "screen_open RewardNode"})
        ASSERT_TRUE(at.count(e)) << "no " << e << " in an uninterrupted ending";
    const Saved whole = ReadStore(root / "whole");
    ASSERT_EQ(ReadLedger(root / "whole", reason).credits, 1) << "an uninterrupted ending pays";

    struct Case {
        const char* event;
        int after;
    } cases[] = {
        {"level_started", 30},               // playing
        {"screen_open PassLevelNode", 1},    // the level counts as passed
        {"screen_open PassLevelNode", 40},   // the level-passed screen stays a second
        {"screen_open RewardNodeForce", 1},  // the offer, unanswered
        {"screen_open AdOverlayNode", 1},    // closed: the interstitial starts
        {"screen_open AdOverlayNode", 60},   // the interstitial plays
        {"screen_open ShowMoneyNode", 1},    // its answer: the amount shown
        {"screen_open ShowMoneyNode", 15},   // the coins fly
        {"screen_open RewardNode", 1},       // the level's result
    };
    std::fprintf(stderr, "%-30s %6s %8s %8s %10s %14s\n", "kill at", "frame", "claimed", "credits", "cash",
                 "next start");
    int row = 0;
    for (const Case& c : cases) {
        const int frame = at.at(c.event) + c.after;
        SCOPED_TRACE(std::string(c.event) + " + " + std::to_string(c.after) + " = frame " +
                     std::to_string(frame));
        const auto dir = root / ("case" + std::to_string(row++));
        const std::string data = " --data-dir '" + dir.string() + "'";
        std::filesystem::create_directories(dir);
        const auto killedMarker = dir / "killed.txt";
        ASSERT_TRUE(Clearway(play + " --kill-at-frame " + std::to_string(frame) + " --marker '" +
                             killedMarker.string() + "'" + data)
                        .killed);
        const auto marker = dir / "next.txt";
        ASSERT_EQ(Clearway("--headless --frames 200 --marker '" + marker.string() + "'" + data).status, 0);

        // What the player had seen and done before the kill, from that run's own events.
        const bool claimed = Count(killedMarker, "screen_open AdOverlayNode") > 0;
        const bool passed = Count(killedMarker, "screen_open PassLevelNode") > 0;
        const Ledger ledger = ReadLedger(dir, reason);
        const int offers = Count(marker, "screen_open RewardNodeForce");
        const Saved saved = ReadStore(dir);
        std::fprintf(stderr, "%-30s %6d %8s %8d %10.0f %14s\n",
                     (std::string(c.event) + " +" + std::to_string(c.after)).c_str(), frame,
                     claimed ? "yes" : "no", ledger.credits, saved.cash, offers ? "the offer" : "no offer");
        EXPECT_EQ(ledger.credits, claimed ? 1 : 0);
        EXPECT_EQ(offers, passed && !claimed ? 1 : 0) << "an unanswered offer comes back once";
        EXPECT_EQ(saved.passCount, passed ? whole.passCount : 30);
        EXPECT_FLOAT_EQ(saved.cash, static_cast<float>(ledger.total))
            << "the balance is the sum of the grants";
        EXPECT_EQ(saved.cash > 0, claimed);
    }
    std::filesystem::remove_all(root);
}
