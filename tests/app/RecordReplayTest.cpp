#include <gtest/gtest.h>

#include <sys/wait.h>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "game/save/PrefsStore.h"
#include "tests/game/TestSupport.h"
#include "tests/support/RunGame.h"

namespace {

using Outcome = testsupport::RunResult;

// A replay that ignores its frame limit must not hang the suite.
Outcome Clearway(const std::string& args) {
    return testsupport::RunClearway(args, 120, testsupport::Stderr::Keep);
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
    // The first difference on the headline, the others after it.
    EXPECT_NE(edited.out.find("then differs from the recording first in the saved state at "),
              std::string::npos)
        << edited.out;
    EXPECT_NE(edited.out.find("the saved state at HintPropCount: "), std::string::npos) << edited.out;
    std::filesystem::remove_all(dir);
}

namespace {
const std::string kHead =
    "{\"clearway_session\":1,\"step\":0.0166666666666666,\"width\":540,\"height\":960,\"store\":[]}\n";
std::string Header(const std::string& fields) {
    return "{\"clearway_session\":1,\"step\":0.0166666666666666,\"width\":540,\"height\":960,\"store\":[]" +
           fields + "}\n";
}
std::string End(const std::string& frame) {
    return "{\"end\":" + frame + ",\"picture\":\"0\",\"store\":[]}\n";
}
}  // namespace

// Each fault exits 2 with one line naming its line and field, before a frame runs; frame
// numbers that wrap (-5 read unsigned) or do not fit an int never mean "no frame limit".
TEST(RecordReplay, ABrokenRecordingIsRefusedWithItsLineAndField) {
    auto dir = testsupport::UniqueTempDir("session");
    const struct {
        std::string text;
        const char* says;
    } cases[] = {
        {"", "is empty"},
        {"{\"hello\":1}\n", "line 1: not a session recording"},
        {kHead + "{\"f\":3,\"pointer\":[0,\"sideways\",1,2]}\n", "line 2: field \"pointer\" has an unknown"},
        {kHead + "not json\n", "line 2:"},
        {kHead + End("-5"), "line 2: field \"end\" is -5, outside 0..10000000"},
        {kHead + End("2147483648"), "line 2: field \"end\" is 2147483648, outside"},
        {kHead + End("1000000000000000"), "line 2: field \"end\" is 1000000000000000, outside"},
        {kHead + End("1.5"), "line 2: field \"end\" is not a whole number"},
        {kHead + "{\"f\":4294967296,\"quit\":true}\n", "line 2: field \"f\" is 4294967296, outside"},
        {kHead + "{\"f\":-1,\"quit\":true}\n", "line 2: field \"f\" is -1, outside"},
        {Header(",\"level\":-3"), "line 1: field \"level\" is -3, outside 0..100000"},
        {Header(",\"level\":100001"), "line 1: field \"level\" is 100001, outside"},
        {"{\"clearway_session\":1,\"step\":0.0166666666666666,\"width\":\"wide\",\"height\":960,\"store\":[]}"
         "\n",
         "line 1: field \"width\" is not a whole number"},
        {"{\"clearway_session\":1,\"width\":540,\"height\":960,\"store\":[]}\n",
         "line 1: field \"step\" is missing"},
        {Header(",\"seed\":\"x\""), "line 1: field \"seed\" has a value of the wrong type"},
        {"{\"clearway_session\":1,\"step\":0.0166666666666666,\"width\":540,\"height\":960,\"store\":[[\"A\","
         "\"int\",1099511627776]]}\n",
         "line 1: field \"store\" has the stored integer A"},
        {kHead + "{\"f\":2,\"pointer\":[0,\"down\",\"a\",2]}\n",
         "line 2: field \"pointer\" has a coordinate that is not a number"},
        {kHead + "{\"f\":2,\"pointer\":[0,\"down\"]}\n", "line 2: field \"pointer\" has too few elements"},
        {kHead + "{\"f\":2,\"view\":[100000,960]}\n", "line 2: field \"view\" is 100000, outside 64..8192"},
        {kHead + "{\"f\":2,\"answer\":[\"A\",\"B\",5]}\n", "line 2: a host text that is neither"},
        {kHead + "{\"f\":2,\"key\":[\"escape\",\"\",1,false,false]}\n", "line 2: field \"key\" has a value"},
        {kHead + "{\"f\":2}\n", "line 2: a line of no known kind"},
        {kHead + "{\"end\":5,\"picture\":\"zz\",\"store\":[]}\n",
         "line 2: field \"picture\" is not a hex digest"},
    };
    for (const auto& c : cases) {
        std::ofstream(dir / "bad.jsonl") << c.text;
        Outcome r = Clearway("--replay \"" + (dir / "bad.jsonl").string() + "\" --data-dir \"" +
                             (dir / "data").string() + "\"");
        EXPECT_EQ(WEXITSTATUS(r.status), 2) << c.text << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.text << r.out;
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << "one line: " << r.out;
    }
    std::filesystem::remove_all(dir);
}

// A recording cut off before its end line (a crash) still plays, then says it could not compare.
TEST(RecordReplay, ARecordingWithoutAnEndLineSaysSo) {
    auto dir = testsupport::UniqueTempDir("session");
    std::ofstream(dir / "cut.jsonl") << kHead << "{\"f\":20,\"key\":[\"escape\",\"\",true,false,false]}\n";
    Outcome r = Clearway("--replay \"" + (dir / "cut.jsonl").string() + "\" --data-dir \"" +
                         (dir / "data").string() + "\"");
    EXPECT_EQ(WEXITSTATUS(r.status), 3) << r.out;
    EXPECT_NE(r.out.find("replay: 20 frames; the recording has no end line"), std::string::npos) << r.out;
    std::filesystem::remove_all(dir);
}

// A recording that cannot be written is an error, as an unopenable path already is.
TEST(RecordReplay, ARecordingThatCannotBeWrittenFailsTheRun) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    auto dir = testsupport::UniqueTempDir("session");
    Outcome r =
        Clearway("--headless --frames 5 --data-dir \"" + (dir / "data").string() + "\" --record /dev/full");
    EXPECT_EQ(WEXITSTATUS(r.status), 1) << r.out;
    EXPECT_NE(r.out.find("cannot write the recording"), std::string::npos) << r.out;

    // A disk that fills up during the session (a 2 KB file size limit: the header fits, the
    // frames do not): the run stops there and says so.
    const std::string full = "bash -c 'ulimit -f 2; trap \"\" XFSZ; exec \"" + std::string(CLEARWAY_BINARY) +
                             "\" --headless --autoplay 3 --level 1 --no-draw --data-dir \"" +
                             (dir / "data2").string() + "\" --record \"" + (dir / "rec.jsonl").string() +
                             "\"' 2>&1";
    const Outcome filled = testsupport::RunCommand(full);
    ASSERT_NE(filled.status, -1);
    const std::string& out = filled.out;
    EXPECT_EQ(WEXITSTATUS(filled.status), 1) << out;
    EXPECT_NE(out.find("clearway: cannot write the recording"), std::string::npos) << out;
    EXPECT_EQ(out.find("\"level\": 3"), std::string::npos) << "the run went on without its recording";
    std::filesystem::remove_all(dir);
}
