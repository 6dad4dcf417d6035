// --report-texts lists what a player reads, where it is drawn, at each screen_ready and
// board_ready and at exit, with or without --report-layout.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

// Appends stdout and stderr to *out without clearing it. The result is the raw wait status from
// pclose, or -1 when no pipe opens, so it is only good for comparing with 0.
int Clearway(const std::string& args, std::string* out) {
    const std::string cmd = std::string(CLEARWAY_BINARY) + " " + args + " 2>&1";
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return -1;
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, pipe)) out->append(buf, n);
    return pclose(pipe);
}

// Each line must be one complete JSON value; parse throws on anything else, an empty line
// included, and that fails the test. A file that cannot be opened gives no records.
std::vector<nlohmann::json> Records(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<nlohmann::json> out;
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

// Emptied first, so a report left by an earlier run cannot be taken for this one's.
std::filesystem::path FreshDir(const std::string& name) {
    auto dir = std::filesystem::path(::testing::TempDir()) / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace

// Two runs cover a board opened directly and the home screen. The second also asks for the layout
// report, to show that the two reports work together. Every record has its texts checked, while
// the expected level text is looked for only in records of the case's event and screen.
TEST(TextReport, ListsTheTextsOfEachEventInWindowPixels) {
    struct Case {
        const char* name;
        const char* args;
        bool layout;  // --report-layout as well
        const char* event;
        const char* screen;
    };
    const Case cases[] = {
        {"level", "--level 3", false, "board_ready", "play"},
        {"home", "", true, "screen_ready", "home"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto dir = FreshDir(std::string("clearway-texts-") + c.name);
        const auto texts = dir / "texts.jsonl", layout = dir / "layout.jsonl";
        std::string out;
        const std::string args = std::string("--headless --width 540 --height 960 --frames 420 ") + c.args +
                                 " --language ja --country jp --data-dir \"" + (dir / "data").string() +
                                 "\" --report-texts \"" + texts.string() + "\"" +
                                 (c.layout ? " --report-layout \"" + layout.string() + "\"" : "");
        ASSERT_EQ(Clearway(args, &out), 0) << out;
        // Checked both ways: the layout file must be there when asked for and must not appear
        // otherwise.
        EXPECT_EQ(std::filesystem::exists(layout), c.layout);
        const std::vector<nlohmann::json> records = Records(texts);
        // The last record is the exit one, so two means at least one event was reported before it.
        ASSERT_GE(records.size(), 2u);
        EXPECT_EQ(records.back()["event"], "exit");
        bool found = false;
        for (const nlohmann::json& r : records) {
            ASSERT_TRUE(r["texts"].is_array()) << r.dump();
            for (const nlohmann::json& t : r["texts"]) {
                ASSERT_TRUE(t["text"].is_string()) << t.dump();
                const std::string s = t["text"];
                EXPECT_EQ(s.find("<color"), std::string::npos) << s;  // as drawn
                for (const char* k : {"x", "y", "w", "h"}) ASSERT_TRUE(t[k].is_number_integer()) << t.dump();
                // Inside the 540 x 960 window.
                EXPECT_LT(t["x"].get<int>(), 540) << t.dump();
                EXPECT_LT(t["y"].get<int>(), 960) << t.dump();
                // The text must overlap the window but may stick out of it. With x = -20 and w =
                // 50 the right edge is 30 and passes; with x = -50 it is 0 and fails, as nothing
                // would be visible.
                EXPECT_GT(t["x"].get<int>() + t["w"].get<int>(), 0) << t.dump();
                EXPECT_GT(t["y"].get<int>() + t["h"].get<int>(), 0) << t.dump();
            }
            // The event is compared first, so "screen" is read only from records of the wanted
            // event. On a const JSON object, [] must not be used with a key that is absent.
            if (r["event"] != c.event || r["screen"] != c.screen) continue;
            found = true;
            std::vector<std::string> shown;
            for (const nlohmann::json& t : r["texts"]) shown.push_back(t["text"]);
            // The head bar's level is the bare number; the home card says it in Japanese.
            const std::string level = std::string(c.name) == "level" ? "3" : "レベル 1";
            // Compares whole texts, so "3" has to stand alone and is not found inside a longer
            // number or sentence.
            EXPECT_NE(std::find(shown.begin(), shown.end(), level), shown.end()) << r.dump();
        }
        // Without this a report that lacks the wanted record would pass, since the level check
        // above would never run.
        EXPECT_TRUE(found) << "no " << c.event << " of " << c.screen;
    }
}

TEST(TextReport, AFileThatCannotBeWrittenIsRefused) {
    std::string out;
    // The folder is new and "no/such" is not created in it, so the report cannot be opened.
    const auto dir = FreshDir("clearway-texts-bad");
    EXPECT_NE(Clearway("--headless --frames 1 --data-dir \"" + (dir / "data").string() +
                           "\" --report-texts \"" + (dir / "no" / "such" / "t.jsonl").string() + "\"",
                       &out),
              0);
    EXPECT_NE(out.find("cannot write the texts file"), std::string::npos) << out;
}
