#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "SdlFixture.h"
#include "engine/resources/Resources.h"
#include "platform/sdl/SvgCache.h"
#include "tests/support/LogCapture.h"

using namespace engine;
using namespace engine::render;
namespace fs = std::filesystem;

using Pictures = SoftwareCanvas;

TEST_F(Pictures, EveryShippedPictureRasterisesAtTwoSizesOncePerSize) {
    platform::sdl::SvgCache cache(sdl);
    size_t pictures = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(CLEARWAY_SOURCE_ASSETS) / "Sprites")) {
        if (entry.path().extension() != ".svg") continue;
        const std::string file = entry.path().string();
        SCOPED_TRACE(file);
        ++pictures;
        for (int size : {48, 160}) {
            size_t before = cache.Rasterised();
            const auto* raster = cache.Get(file, size, size);
            ASSERT_NE(raster, nullptr);
            EXPECT_EQ(raster->w, size);
            EXPECT_EQ(raster->h, size);
            // A picture, not a stray speck: it covers a good part of its square.
            EXPECT_GT(raster->coveredPixels, static_cast<size_t>(size * size / 5));
            EXPECT_EQ(cache.Get(file, size, size), raster);  // asked again: the same raster
            EXPECT_EQ(cache.Rasterised(), before + 1);
        }
        EXPECT_EQ(cache.RasterCount(file), 2u);
        cache.EndFrame();  // a fresh budget of new rasters
    }
    EXPECT_GT(pictures, 30u);
}

TEST_F(Pictures, ASpriteNamingAnSvgDrawsAtItsShownSize) {
    Resources::SetRoot(CLEARWAY_SOURCE_ASSETS);
    list.ClearColor = Color::Black();
    SpriteCmd cup;
    cup.sprite = list.AddString("Sprites/Reward/cup");
    cup.center = {100, 100};
    cup.size = {120, 120};
    list.Add(cup);
    for (int i = 0; i < 3; ++i) Draw();
    const std::string file = (fs::path(CLEARWAY_SOURCE_ASSETS) / "Sprites/Reward/cup.svg").string();
    EXPECT_EQ(renderer->Pictures().RasterCount(file), 1u);
    EXPECT_NE(renderer->Pictures().Find(file, 120, 120), nullptr);
    // The gold bowl shows in the upper middle, the corners stay clear.
    SDL_Color bowl = At(118, 70);
    EXPECT_GT(bowl.r, 150);
    EXPECT_GT(bowl.g, 100);
    EXPECT_LT(bowl.b, 120);
    EXPECT_EQ(Red(45, 45), 0);
    // Off screen for a while: its raster goes.
    list.Clear();
    for (int i = 0; i < 800; ++i) Draw();
    EXPECT_EQ(renderer->Pictures().RasterCount(file), 0u);
    Resources::SetRoot("assets");
}

TEST_F(Pictures, AZoomingPictureRasterisesAFewSizesAFrameAtMost) {
    Resources::SetRoot(CLEARWAY_SOURCE_ASSETS);
    for (int frame = 0; frame < 10; ++frame) {
        list.Clear();
        list.ClearColor = Color::Black();
        for (int k = 0; k < 10; ++k) {  // ten sizes in one frame
            SpriteCmd star;
            star.sprite = list.AddString("Sprites/Good/good_star");
            star.center = {100, 100};
            star.size = {float(40 + frame * 10 + k), float(40 + frame * 10 + k)};
            list.Add(star);
        }
        size_t before = renderer->Pictures().Rasterised();
        Draw();
        EXPECT_LE(renderer->Pictures().Rasterised() - before, size_t(platform::sdl::SvgCache::kNewPerFrame));
    }
    EXPECT_GT(Red(100, 100), 100);  // stand-ins still drew
    // Big sizes are held to an area per frame: three of about 400 px make one raster.
    list.Clear();
    for (int k = 0; k < 3; ++k) {
        SpriteCmd star;
        star.sprite = list.AddString("Sprites/Good/good_star");
        star.center = {100, 100};
        star.size = {float(400 + 10 * k), float(400 + 10 * k)};
        list.Add(star);
    }
    size_t before = renderer->Pictures().Rasterised();
    Draw();
    EXPECT_EQ(renderer->Pictures().Rasterised() - before, 1u);
    Resources::SetRoot("assets");
}

// A picture that does not parse is tried once, logged once and draws nothing, at every size it
// is asked for; the sanitizer build checks that the failed parses leave nothing behind.
TEST_F(Pictures, APictureThatDoesNotParseIsTriedAndLoggedOnce) {
    const fs::path dir = fs::temp_directory_path() / ("clearway-broken-svg-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const struct {
        const char* name;
        const char* text;
    } broken[] = {
        {"no-size.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"><path d=\"M0 0 L10 10\"/></svg>"},
        {"width-only.svg",
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\"><path d=\"M0 0 L10 10\"/></svg>"},
        {"not-svg.svg", "\x89PNG this is not a picture at all"},
    };
    platform::sdl::SvgCache cache(sdl);
    for (const auto& b : broken) {
        SCOPED_TRACE(b.name);
        const std::string file = (dir / b.name).string();
        std::ofstream(file) << b.text;
        testsupport::LogCapture log;
        const size_t before = cache.Rasterised();
        for (int frame = 0; frame < 3; ++frame) {
            for (int size : {16, 48, 160, 900}) EXPECT_EQ(cache.Get(file, size, size), nullptr);
            cache.EndFrame();
        }
        EXPECT_EQ(log.Containing(file), 1) << "one warning naming the file";
        EXPECT_LE(cache.Rasterised() - before, 1u) << "parsed once, then remembered as broken";
    }
    fs::remove_all(dir);
}
