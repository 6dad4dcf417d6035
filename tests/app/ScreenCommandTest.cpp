/*
 * Runs the built game binary through a shell and judges it by its exit status, its printed output
 * and the files it leaves. Each test hands Clearway an argument string and gets back the status
 * with stdout and stderr merged, so messages can be searched in one string. Tests that write files
 * use their own folder under the test temp directory and empty it first, so results of an earlier
 * run cannot satisfy the checks.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Outcome {
    int Status;
    std::string Out;
};

// The arguments go to the shell as they are, so callers must quote paths themselves. Status is
// what pclose returns, a raw wait status and not an exit code, which is why the tests compare it
// only with 0. It stays -1 when the pipe cannot be opened.
Outcome Clearway(const std::string& args) {
    std::string cmd = std::string(CLEARWAY_BINARY) + " " + args + " 2>&1";
    FILE* pipe = popen(cmd.c_str(), "r");
    Outcome r{-1, {}};
    if (!pipe) return r;
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, pipe)) r.Out.append(buf, n);
    r.Status = pclose(pipe);
    return r;
}

// A file that cannot be opened gives an empty list, so a missing marker shows up as a mismatch in
// the comparison.
std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace

TEST(ScreenCommand, ListsNamesAndRefusesAnUnknownOne) {
    Outcome list = Clearway("--screen list");
    EXPECT_EQ(list.Status, 0) << list.Out;
    std::istringstream names(list.Out);
    bool gallery = false;
    // The whole line must equal the name; a longer name that merely contains "gallery" does not
    // count.
    for (std::string line; std::getline(names, line);) gallery = gallery || line == "gallery";
    EXPECT_TRUE(gallery) << list.Out;

    Outcome unknown = Clearway("--headless --screen NoSuchNode");
    EXPECT_NE(unknown.Status, 0);
    EXPECT_NE(unknown.Out.find("no screen named \"NoSuchNode\""), std::string::npos) << unknown.Out;
    EXPECT_NE(unknown.Out.find("--screen list"), std::string::npos) << unknown.Out;
}

TEST(ScreenCommand, RendersTheGalleryHeadlessAndMarksEachFrame) {
    auto dir = std::filesystem::path(::testing::TempDir()) / "clearway-screen";
    // The temp directory can outlive a run; an old picture left here would make the exists check
    // below pass.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    auto png = dir / "gallery-hi.png", marker = dir / "marker.txt";
    Outcome r = Clearway(
        "--headless --screen gallery --language hi --width 270 --height 480 --frames 3 --data-dir \"" +
        (dir / "data").string() + "\" --screenshot \"" + png.string() + "\" --marker \"" + marker.string() +
        "\"");
    ASSERT_EQ(r.Status, 0) << r.Out;
    ASSERT_TRUE(std::filesystem::exists(png));
    EXPECT_GT(std::filesystem::file_size(png), 5000u);  // a page of widgets, not a blank frame
    // Compared as a whole, so the order counts and a fourth frame line would fail as much as a
    // missing one.
    EXPECT_EQ(Lines(marker),
              (std::vector<std::string>{"screen_open gallery", "frame 1", "frame 2", "frame 3"}));
    // Sample data stays out of the player's store.
    EXPECT_FALSE(std::filesystem::exists(dir / "data" / "prefs.sqlite3"));

    // The folder was emptied above and "no/such" is never created, so the marker cannot be opened.
    Outcome bad =
        Clearway("--headless --screen gallery --marker \"" + (dir / "no" / "such" / "m.txt").string() + "\"");
    EXPECT_NE(bad.Status, 0);
    EXPECT_NE(bad.Out.find("cannot write the marker file"), std::string::npos) << bad.Out;
}

TEST(ScreenCommand, TheScreenCheckRunsTenLanguagesAndNamesAKeyTheStringsFileLacks) {
    namespace fs = std::filesystem;
    const fs::path source(CLEARWAY_SOURCE_ASSETS);
    const fs::path dir = fs::path(::testing::TempDir()) / "clearway-check-keys";
    fs::remove_all(dir);
    fs::create_directories(dir / "assets" / "Strings");
    // Everything but Strings is linked to the source assets. Strings is a real folder, because
    // writing through a link would change the source file itself.
    for (const auto& entry : fs::directory_iterator(source))
        if (entry.path().filename() != "Strings")
            fs::create_directory_symlink(entry.path(), dir / "assets" / entry.path().filename());
    // The strings file without "Claim", which the gallery shows.
    std::ifstream in(source / "Strings" / "strings.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t at = text.find("\"Claim\": {");
    ASSERT_NE(at, std::string::npos);
    // Cuts from the key through the first "}," after it. With the key at 100 and "}," at 180 the
    // count is 180 + 2 - 100 = 82, so the comma goes too and the next entry follows cleanly. This
    // relies on the entry holding no nested object and not being the last one.
    text.erase(at, text.find("},", at) + 2 - at);
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // binary reads it.
    std::ofstream(dir / "assets" / "Strings" / "strings.json") << text;

    Outcome r = Clearway("--check-screens --screen gallery --assets \"" + (dir / "assets").string() + "\"");
    EXPECT_NE(r.Status, 0);
    // Three languages stand for all; the summary line checked below covers the count of ten.
    for (const char* lang : {"en", "ja", "qps"})
        EXPECT_NE(
            r.Out.find(std::string("gallery [") + lang + "] text key \"Claim\" is not in the strings file"),
            std::string::npos)
            << lang << "\n"
            << r.Out;
    EXPECT_NE(r.Out.find("checked 1 screens in 10 languages"), std::string::npos) << r.Out;
}

// The shipped colours and targets pass the screen check: the bars (the marquee's amount on its
// dark strip, the head bar's icons a finger apart) and the wheel, in every language, and the
// board's lines in every theme.
TEST(ScreenCommand, TheCheckPassesTargetsAndContrastOnTheBarsAndTheWheel) {
    for (const char* screen : {"BottomBar", "HeadBar", "SpinNode"}) {
        Outcome r = Clearway(std::string("--check-screens --screen ") + screen);
        EXPECT_EQ(r.Status, 0) << r.Out;
        EXPECT_NE(r.Out.find("checked 1 screens in 10 languages: 0 problems"), std::string::npos) << r.Out;
        EXPECT_EQ(r.Out.find("board [theme"), std::string::npos) << r.Out;
    }
}
