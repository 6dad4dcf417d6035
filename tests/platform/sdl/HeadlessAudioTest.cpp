// A headless run (tests, screenshots, soaks) never opens a sound device unless asked.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/platform/Services.h"
#include "platform/sdl/App.h"

TEST(HeadlessAudio, TheSoundDeviceOpensOnlyWhenAsked) {
    for (bool sound : {false, true}) {
        platform::sdl::AppOptions options;
        options.headless = true;
        options.sound = sound;
        options.width = options.height = 64;
        platform::sdl::App app(options);
        ASSERT_FALSE(app.Init().has_value());
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO) != 0, sound);
        EXPECT_EQ(app.Sound() != nullptr, sound);
        // Sound calls still land somewhere: the engine's silent default.
        engine::Audio().PlayOneShot("Audio/TestBeep", 1, 1);
    }
}
