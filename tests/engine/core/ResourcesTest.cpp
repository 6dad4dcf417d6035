/*
 * Checks how Resources turns a path without extension into a file under its root, and what it
 * refuses, caches and logs. Before each test the fixture builds a small asset folder in the
 * system's temporary directory and makes it the root. The root is shared static state, so the
 * fixture also sets it back afterwards, before deleting the folder.
 */
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <fstream>
#include <thread>
#include <vector>

#include "tests/support/LogCapture.h"

namespace fs = std::filesystem;
using engine::Resources;

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        root = fs::temp_directory_path() / ("cw_res_" + std::to_string(::getpid()));
        fs::create_directories(root / "Configs/Normal");
        // level_1 exists with both extensions to show which one wins; level_2 has only the second
        // choice.
        Write("Configs/Normal/level_1.json", "{\"a\":1}");
        Write("Configs/Normal/level_1.txt", "text");
        Write("Configs/Normal/level_2.txt", "two");
        Resources::SetRoot(root);
    }
    void TearDown() override {
        Resources::SetRoot("assets");
        fs::remove_all(root);
    }
    // Creates no folders, so the parent must exist already. The temporary stream closes at the end
    // of the statement, which puts the text on disk before the next step reads it.
    void Write(const std::string& rel, const std::string& body) { std::ofstream(root / rel) << body; }
    fs::path root;
};

TEST_F(ResourcesTest, ExtensionOrderAndAbsence) {
    EXPECT_EQ(Resources::LoadText("Configs/Normal/level_1"), "{\"a\":1}");
    EXPECT_EQ(Resources::LoadText("Configs/Normal/level_2"), "two");
    EXPECT_FALSE(Resources::LoadText("Configs/Normal/level_3").has_value());
    // The name exists, but only with text extensions, so a search for audio must not find it.
    EXPECT_FALSE(Resources::Find("Configs/Normal/level_1", Resources::Kind::Audio).has_value());
}

TEST_F(ResourcesTest, SpritesAreFoundAsPngOrSvgPngFirst) {
    fs::create_directories(root / "Sprites");
    Write("Sprites/cup.svg", "<svg/>");
    Write("Sprites/both.svg", "<svg/>");
    Write("Sprites/both.png", "png");
    EXPECT_EQ(Resources::Find("Sprites/cup", Resources::Kind::Sprite), root / "Sprites/cup.svg");
    EXPECT_EQ(Resources::Find("Sprites/both", Resources::Kind::Sprite), root / "Sprites/both.png");
    EXPECT_FALSE(Resources::Find("Sprites/none", Resources::Kind::Sprite).has_value());
}

TEST_F(ResourcesTest, PathsLeavingTheRootAreAbsent) {
    // The file really exists beside the root, so its absence below comes from the path rule and
    // not from a missing file.
    Write("../outside.json", "{}");
    EXPECT_FALSE(Resources::LoadText("../outside").has_value());
    // An absolute path is refused even when it points to a file inside the root.
    EXPECT_FALSE(Resources::LoadText((root / "Configs/Normal/level_1").string()).has_value());
    EXPECT_FALSE(Resources::LoadText("").has_value());
    fs::remove(root.parent_path() / "outside.json");
}

// A link inside the folder is followed only while it stays inside.
TEST_F(ResourcesTest, LinksLeadingOutsideTheRootAreAbsent) {
    // This sibling's path begins with the root's whole path, so comparing the two as plain strings
    // would wrongly place it inside.
    const fs::path outside = root.string() + "_outside";
    fs::create_directories(outside);
    std::ofstream(outside / "secret.json") << "{\"secret\":1}";
    fs::create_symlink(outside / "secret.json", root / "Configs/Normal/level_7.json");
    fs::create_directory_symlink(outside, root / "Configs/Elsewhere");
    fs::create_symlink(root / "Configs/Normal/level_2.txt", root / "Configs/Normal/level_8.txt");
    fs::create_directory_symlink(root, root.string() + "_link");

    EXPECT_FALSE(Resources::LoadText("Configs/Normal/level_7").has_value());
    EXPECT_FALSE(Resources::LoadText("Configs/Elsewhere/secret").has_value());
    EXPECT_EQ(Resources::LoadText("Configs/Normal/level_8"), "two");
    // The root itself may be a link.
    Resources::SetRoot(root.string() + "_link");
    // With a link as the root, files resolve to paths that do not start with the link's name, so
    // the root has to be resolved too before the two are compared.
    EXPECT_EQ(Resources::LoadText("Configs/Normal/level_2"), "two");
    EXPECT_FALSE(Resources::LoadText("Configs/Elsewhere/secret").has_value());
    // Removes only the link; the folder it points to is left for TearDown.
    fs::remove(root.string() + "_link");
    fs::remove_all(outside);
}

TEST_F(ResourcesTest, TextIsCachedUntilCleared) {
    EXPECT_EQ(Resources::LoadText("Configs/Normal/level_2"), "two");
    Write("Configs/Normal/level_2.txt", "changed");
    // The file has changed on disk, but the held text is still served until the cache is cleared.
    EXPECT_EQ(Resources::LoadText("Configs/Normal/level_2"), "two");
    Resources::ClearCache();
    EXPECT_EQ(Resources::CachedText().Entries, 0u);
    EXPECT_EQ(Resources::LoadText("Configs/Normal/level_2"), "changed");
    EXPECT_FALSE(Resources::LoadText("Configs/Normal/level_3").has_value());  // absent: held too
    // What the console shows: both paths, and the one text's bytes.
    const Resources::CacheSize held = Resources::CachedText();
    EXPECT_EQ(held.Entries, 2u);
    // Here that is 22 + 7 + 22 = 51 bytes: an absent path costs its name and no text.
    EXPECT_EQ(held.Bytes, std::string("Configs/Normal/level_2").size() + std::string("changed").size() +
                              std::string("Configs/Normal/level_3").size());
}

TEST_F(ResourcesTest, ThreadsReadingAtOnceAllGetTheTextAndTheCacheKeepsOneEntryPerPath) {
    // The level tool's threads read level files at once, the same ones too.
    std::atomic<int> wrong{0};
    // The threads only count mismatches in an atomic; the test asserts once, after all of them
    // have been joined.
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 50; ++i) {
                if (Resources::LoadText("Configs/Normal/level_1") != "{\"a\":1}") ++wrong;
                if (Resources::LoadText("Configs/Normal/level_2") != "two") ++wrong;
                if (Resources::LoadText("Configs/Normal/level_3").has_value()) ++wrong;
            }
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(wrong.load(), 0);
    // Two texts and the absent level_3, despite 1200 reads.
    EXPECT_EQ(Resources::CachedText().Entries, 3u);
}

// A name that is there but cannot be read as a file is refused with one warning naming it and
// why, however often it is asked for; a resource the game did without is reported once, by the
// first folder missing on its way when there is one (no Audio/: one line for every sound).
TEST_F(ResourcesTest, RefusedAndMissingResourcesEachLogOneWarningNamingThem) {
    testsupport::LogCapture log;
    const fs::path outside = root.string() + "_outside";
    fs::create_directories(outside);
    std::ofstream(outside / "s.json") << "{}";
    fs::create_directories(root / "Configs/Odd/folder.json");
    fs::create_symlink(outside / "s.json", root / "Configs/Odd/out.json");
    // A link may be made before its target exists, which is how these two can point at each other.
    fs::create_symlink(root / "Configs/Odd/loop2.json", root / "Configs/Odd/loop1.json");
    fs::create_symlink(root / "Configs/Odd/loop1.json", root / "Configs/Odd/loop2.json");
    fs::create_symlink(root / "Configs/Odd/gone.json", root / "Configs/Odd/dangling.json");
    // Opening a pipe for reading normally blocks until a writer appears, so it has to be
    // recognised by its type beforehand.
    ASSERT_EQ(mkfifo((root / "Configs/Odd/pipe.json").c_str(), 0600), 0);
    // Here the file itself is ordinary; it is the folder on the way to it that leads outside.
    fs::create_directory_symlink(outside, root / "Strings");
    const struct {
        const char* path;
        const char* why;
    } refused[] = {
        {"Configs/Odd/folder", "a folder where a file should be"},
        {"Configs/Odd/out", "a link that leads out of the assets folder"},
        {"Configs/Odd/loop1", "a loop of links"},
        {"Configs/Odd/dangling", "a link to nothing"},
        {"Configs/Odd/pipe", "not an ordinary file"},
        {"Strings/s", "a link that leads out of the assets folder"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.path);
        // Asking three times and then counting one line shows that repeats stay silent.
        for (int i = 0; i < 3; ++i) EXPECT_FALSE(Resources::Find(r.path, Resources::Kind::Text).has_value());
        EXPECT_EQ(log.Count(engine::log::Level::Warning, std::string(r.path) + ".json refused: " + r.why), 1)
            << (log.Lines().empty() ? "" : log.Lines().back().text);
        ASSERT_TRUE(Resources::Refusal(r.path).has_value());
        EXPECT_NE(Resources::Refusal(r.path)->find(r.why), std::string::npos);
    }
    EXPECT_FALSE(Resources::Refusal("Configs/Normal/level_1").has_value());

    // Order matters: ArrowGo must come before Mistake, whose null text means that no new line is
    // expected. For Configs/Challenge/4/31 the message names Configs/Challenge/, the first folder
    // missing, and not the deeper one.
    const struct {
        const char* path;
        const char* says;
    } missing[] = {
        {"Audio/ArrowGo", "missing sound Audio/ArrowGo (there is no folder Audio/): not played"},
        {"Audio/Mistake", nullptr},  // under the same missing folder: said already
        {"Configs/Challenge/4/31",
         "missing sound Configs/Challenge/4/31 (there is no folder Configs/Challenge/)"},
        {"Configs/Normal/level_9", "missing sound Configs/Normal/level_9 (not found): not played"},
        {"Configs/Odd/pipe", "missing sound Configs/Odd/pipe (refused: not an ordinary file"},
    };
    for (const auto& m : missing) {
        SCOPED_TRACE(m.path);
        const size_t before = log.Lines().size();
        for (int i = 0; i < 2; ++i) Resources::WarnMissing(m.path, "sound", "not played");
        // Two calls add one line or none. Stopping here on a mismatch keeps the check below from
        // reading an older line.
        ASSERT_EQ(log.Lines().size(), before + (m.says ? 1 : 0));
        if (m.says) {
            EXPECT_NE(log.Lines().back().text.find(m.says), std::string::npos) << log.Lines().back().text;
        }
    }
    fs::remove_all(outside);
}
