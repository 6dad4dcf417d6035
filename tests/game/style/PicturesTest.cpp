/*
 * Checks that the picture names in code and the SVG files on disk match in both directions, and
 * that the atlases hold the expected country and prop entries. The first test gathers names from
 * the style constants and the atlases, resolves each to a file, then walks the sprite folder for
 * files nobody named.
 */
#include "game/style/Pictures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/resources/Resources.h"
#include "game/economy/SpriteManager.h"

using engine::Resources;
namespace fs = std::filesystem;

TEST(Pictures, EveryNamedPictureIsShippedAndEveryShippedOneIsNamed) {
    // Points lookups at the source assets; the last line of the test sets the root back to
    // "assets".
    Resources::SetRoot(CLEARWAY_SOURCE_ASSETS);
    std::vector<std::string> named;
    for (auto p :
         {game::style::pictures::kWheel, game::style::pictures::kWheelPointer,
          game::style::pictures::kLoadingFlag, game::style::pictures::kCup, game::style::pictures::kDebugDot})
        named.emplace_back(p);
    for (auto p : game::style::pictures::kGood) named.emplace_back(p);
    for (auto p : game::style::pictures::kDifficultyBadge)
        if (!p.empty()) named.emplace_back(p);
    game::SpriteManager sprites;
    for (const auto* atlas : {&sprites.moneyAtlas, &sprites.payIconAtlas, &sprites.propIconAtlas})
        for (const auto& name : atlas->Names()) named.push_back(atlas->Path(name));

    std::set<fs::path> found;
    for (const auto& path : named) {
        SCOPED_TRACE(path);
        auto file = Resources::Find(path, Resources::Kind::Sprite);
        ASSERT_TRUE(file.has_value());
        EXPECT_EQ(file->extension(), ".svg");
        // Canonical form lets paths from the lookup and from the directory walk below compare
        // equal.
        found.insert(fs::weakly_canonical(*file));
    }
    // The set drops duplicates, so the sizes match only if no two names lead to the same file.
    EXPECT_EQ(found.size(), named.size());
    for (const auto& entry : fs::recursive_directory_iterator(Resources::Root() / "Sprites")) {
        if (entry.path().extension() != ".svg") continue;
        EXPECT_TRUE(found.contains(fs::weakly_canonical(entry.path())))
            << entry.path() << " is named nowhere";
    }
    Resources::SetRoot("assets");
}

TEST(Pictures, TheAtlasesHoldEachCountrysPicturesAndTheUsFallbacks) {
    game::SpriteManager sprites;
    for (const char* code : {"us", "id", "br", "jp", "kr", "ru", "de", "in"}) {
        SCOPED_TRACE(code);
        EXPECT_TRUE(sprites.moneyAtlas.Has(code));
        // Each country needs two money pictures, a plain one such as "jp" and a large one such as
        // "big_jp".
        EXPECT_TRUE(sprites.moneyAtlas.Has(std::string("big_") + code));
        EXPECT_TRUE(sprites.payIconAtlas.Has(code));
    }
    // A country outside the list has no entry of its own, and Has reports that and does not
    // substitute another.
    EXPECT_FALSE(sprites.moneyAtlas.Has("mx"));
    EXPECT_EQ(sprites.moneyAtlas.Path("big_jp"), "Sprites/Money/big_jp");
    for (const char* prop : {"HintProp", "EraserProp", "HelperLineProp"})
        EXPECT_TRUE(sprites.propIconAtlas.Has(prop));
}
