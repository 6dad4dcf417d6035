#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "game/save/PrefsStore.h"
#include "tests/game/TestSupport.h"

namespace {

struct Outcome {
    int status;
    std::string out;
};

Outcome Clearway(const std::string& args) {
    std::string cmd = std::string("\"") + CLEARWAY_BINARY + "\" " + args + " 2>&1";
    FILE* pipe = popen(cmd.c_str(), "r");
    Outcome r{-1, {}};
    if (!pipe) return r;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, pipe)) r.out.append(buf, n);
    r.status = pclose(pipe);
    return r;
}

std::string Slurp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The stored entries as "kind value" by key, as the recording writes them.
std::map<std::string, std::string> EndStore(const std::filesystem::path& recording) {
    std::ifstream in(recording);
    std::string line, last;
    while (std::getline(in, line))
        if (!line.empty()) last = line;
    std::map<std::string, std::string> out;
    auto end = nlohmann::json::parse(last);
    for (const auto& row : end.at("store"))
        out[row.at(0).get<std::string>()] = row.at(1).dump() + " " + row.at(2).dump();
    return out;
}

std::map<std::string, std::string> DiskStore(const std::filesystem::path& folder) {
    game::PrefsStore::Open(folder);
    std::map<std::string, std::string> out;
    for (const auto& key : game::PrefsStore::Keys()) {
        switch (*game::PrefsStore::KindOf(key)) {
            case game::PrefsStore::Kind::Integer:
                out[key] = "\"int\" " + nlohmann::json(*game::PrefsStore::GetInt(key)).dump();
                break;
            case game::PrefsStore::Kind::Float:
                out[key] = "\"float\" " + nlohmann::json(*game::PrefsStore::GetFloat(key)).dump();
                break;
            case game::PrefsStore::Kind::String:
                out[key] = "\"string\" " + nlohmann::json(*game::PrefsStore::GetString(key)).dump();
                break;
        }
    }
    game::PrefsStore::Close();
    return out;
}

}  // namespace

// Three levels played by hand's stand-in (a bump in each level that has a blocked line, the hint
// prop once), recorded headless, replayed from the file: the same store key by key and the
// same last picture; a recording with the hint's key taken out ends elsewhere and says where.
TEST(RecordReplay, AReplayedSessionEndsInTheSameStoreAndPicture) {
    auto dir = testsupport::UniqueTempDir("session");
    const auto rec = dir / "session.jsonl";
    Outcome played = Clearway("--headless --autoplay 3 --clumsy --level 1 --data-dir \"" +
                              (dir / "data").string() + "\" --record \"" + rec.string() +
                              "\" --screenshot \"" + (dir / "played.png").string() + "\"");
    ASSERT_EQ(played.status, 0) << played.out;
    // What was played: three levels, at least one bump, the hint used.
    EXPECT_NE(played.out.find("\"level\": 3"), std::string::npos) << played.out;
    EXPECT_NE(played.out.find("\"hearts_left\": 2"), std::string::npos) << played.out;
    const std::string recording = Slurp(rec);
    EXPECT_NE(recording.find("\"key\":[\"letter\",\"h\",true"), std::string::npos);
    EXPECT_NE(recording.find("\"answer\":[\"VynSDKCallback\""), std::string::npos);  // the host's answers

    // The recording's end is the store the session left on disk.
    const auto stored = DiskStore(dir / "data");
    EXPECT_EQ(EndStore(rec), stored);
    EXPECT_EQ(stored.at("PassCount"), "\"int\" 4");
    EXPECT_EQ(stored.at("HintPropCount"), "\"int\" 0");

    const std::string logs = " --data-dir \"" + (dir / "replay-data").string() + "\"";
    Outcome replayed = Clearway("--replay \"" + rec.string() + "\"" + logs + " --screenshot \"" +
                                (dir / "replayed.png").string() + "\"");
    ASSERT_EQ(replayed.status, 0) << replayed.out;
    EXPECT_NE(replayed.out.find("the same saved state and the same last picture"), std::string::npos)
        << replayed.out;
    const std::string playedPng = Slurp(dir / "played.png"), replayedPng = Slurp(dir / "replayed.png");
    ASSERT_FALSE(playedPng.empty());
    EXPECT_TRUE(playedPng == replayedPng) << "the last frames' pixels differ";

    // Without the hint's key the replay never spends the prop: exit 3, naming the key.
    {
        std::ifstream in(rec);
        std::ofstream out(dir / "edited.jsonl");
        std::string line;
        while (std::getline(in, line))
            if (line.find("\"key\":") == std::string::npos) out << line << '\n';
    }
    Outcome edited = Clearway("--replay \"" + (dir / "edited.jsonl").string() + "\"" + logs);
    EXPECT_EQ(WEXITSTATUS(edited.status), 3) << edited.out;
    EXPECT_NE(edited.out.find("HintPropCount: "), std::string::npos) << edited.out;
    std::filesystem::remove_all(dir);
}

TEST(RecordReplay, ABrokenRecordingIsRefusedWithItsLine) {
    auto dir = testsupport::UniqueTempDir("session");
    const struct {
        const char* text;
        const char* says;
    } cases[] = {
        {"", "is empty"},
        {"{\"hello\":1}\n", "line 1: not a session recording"},
        {"{\"clearway_session\":1,\"step\":0.0166666666666666,\"width\":540,\"height\":960,\"store\":[]}\n{"
         "\"f\":3,"
         "\"pointer\":[0,\"sideways\",1,2]}\n",
         "line 2: unknown pointer phase"},
        {"{\"clearway_session\":1,\"step\":0.0166666666666666,\"width\":540,\"height\":960,\"store\":[]}"
         "\nnot json\n",
         "line 2:"},
    };
    for (const auto& c : cases) {
        std::ofstream(dir / "bad.jsonl") << c.text;
        Outcome r = Clearway("--replay \"" + (dir / "bad.jsonl").string() + "\" --data-dir \"" +
                             (dir / "data").string() + "\"");
        EXPECT_EQ(WEXITSTATUS(r.status), 2) << c.text << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
    }
    std::filesystem::remove_all(dir);
}
