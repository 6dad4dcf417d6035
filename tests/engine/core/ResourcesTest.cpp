#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using engine::Resources;

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("cw_res_" + std::to_string(::getpid()));
        fs::create_directories(root / "Configs/Normal");
        Write("Configs/Normal/level_1.json", "{\"a\":1}");
        Write("Configs/Normal/level_1.txt", "text");
        Write("Configs/Normal/level_2.txt", "two");
        Resources::SetRoot(root);
    }
    void TearDown() override {
        Resources::SetRoot("assets");
        fs::remove_all(root);
    }
    void Write(const std::string& rel, const std::string& body) { std::ofstream(root / rel) << body; }
    fs::path root;
};

TEST_F(ResourcesTest, ExtensionOrderAndAbsence) {
    EXPECT_EQ(Resources::LoadText("Configs/Normal/level_1"), "{\"a\":1}");
    EXPECT_EQ(Resources::LoadText("Configs/Normal/level_2"), "two");
    EXPECT_FALSE(Resources::LoadText("Configs/Normal/level_3").has_value());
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
    Write("../outside.json", "{}");
    EXPECT_FALSE(Resources::LoadText("../outside").has_value());
    EXPECT_FALSE(Resources::LoadText((root / "Configs/Normal/level_1").string()).has_value());
    EXPECT_FALSE(Resources::LoadText("").has_value());
    fs::remove(root.parent_path() / "outside.json");
}

// A link inside the folder is followed only while it stays inside.
TEST_F(ResourcesTest, LinksLeadingOutsideTheRootAreAbsent) {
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
    EXPECT_EQ(Resources::LoadText("Configs/Normal/level_2"), "two");
    EXPECT_FALSE(Resources::LoadText("Configs/Elsewhere/secret").has_value());
    fs::remove(root.string() + "_link");
    fs::remove_all(outside);
}

TEST_F(ResourcesTest, TextIsCachedUntilCleared) {
    EXPECT_EQ(Resources::LoadText("Configs/Normal/level_2"), "two");
    Write("Configs/Normal/level_2.txt", "changed");
    EXPECT_EQ(Resources::LoadText("Configs/Normal/level_2"), "two");
    Resources::ClearCache();
    EXPECT_EQ(Resources::CachedText().Entries, 0u);
    EXPECT_EQ(Resources::LoadText("Configs/Normal/level_2"), "changed");
    EXPECT_FALSE(Resources::LoadText("Configs/Normal/level_3").has_value());  // absent: held too
    // What the console shows: both paths, and the one text's bytes.
    const Resources::CacheSize held = Resources::CachedText();
    EXPECT_EQ(held.Entries, 2u);
    EXPECT_EQ(held.Bytes, std::string("Configs/Normal/level_2").size() + std::string("changed").size() +
                              std::string("Configs/Normal/level_3").size());
}

TEST_F(ResourcesTest, ThreadsReadingAtOnceAllGetTheTextAndTheCacheKeepsOneEntryPerPath) {
    // The level tool's threads read level files at once, the same ones too.
    std::atomic<int> wrong{0};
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
    EXPECT_EQ(Resources::CachedText().Entries, 3u);
}
