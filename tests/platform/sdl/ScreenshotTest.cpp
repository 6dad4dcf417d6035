/*
 * Runs the game binary headless through the shell, once per mode, and checks the PNG it writes.
 * Each pass deletes the old file, requires a zero exit status, loads the image and counts
 * see-through and bright pixels. A failed run or load ends the test there, as the later steps need
 * its result.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <algorithm>

#include <cstdlib>
#include <filesystem>
#include <string>

TEST(Screenshot, HeadlessRunWritesAnOpaquePngOfTheAskedSize) {
    // The default run (the board preview) and the front end's test scene.
    for (const char* mode : {"", "--test-scene "}) {
        SCOPED_TRACE(mode);
        auto file =
            std::filesystem::temp_directory_path() / ("clearway_shot_" + std::to_string(::getpid()) + ".png");
        // Both passes use one file name, so a picture left by the first could otherwise pass for
        // the second's.
        std::filesystem::remove(file);
        std::string cmd = std::string("\"") + CLEARWAY_BINARY +
                          "\" --headless --frames 3 --width 360 --height 640 " + mode + "--data-dir \"" +
                          (std::filesystem::temp_directory_path() / "clearway_shot_data").string() +
                          "\" --screenshot \"" + file.string() + "\" > /dev/null 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
        SDL_Surface* png = IMG_Load(file.string().c_str());
        ASSERT_NE(png, nullptr) << IMG_GetError();
        EXPECT_EQ(png->w, 360);
        EXPECT_EQ(png->h, 640);
        // RGBA32 orders the bytes red, green, blue, alpha on any endianness, so offset 3 below is
        // alpha whatever format the PNG loaded as.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
        ASSERT_NE(rgba, nullptr);
        int seeThrough = 0, lit = 0;
        for (int y = 0; y < rgba->h; ++y) {
            auto* row = static_cast<Uint8*>(rgba->pixels) + y * rgba->pitch;
            for (int x = 0; x < rgba->w; ++x) {
                seeThrough += row[x * 4 + 3] != 255;
                lit += std::max({row[x * 4], row[x * 4 + 1], row[x * 4 + 2]}) > 180;
            }
        }
        EXPECT_EQ(seeThrough, 0);
        EXPECT_GT(lit, 2000);  // texts, lines and buttons, not an empty frame
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(png);
        std::filesystem::remove(file);
    }
}
