/*
 * Loads one clip through the SDL audio backend at several pitches and checks that its length
 * scales with one over the pitch, then that chunks are cached and a missing clip is harmless.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/resources/Resources.h"
#include "platform/sdl/Audio.h"

TEST(Audio, PitchedClipIsResampledToItsShorterLength) {
    // Has to come before SDL_Init, which reads it to pick the driver; the dummy one needs no sound
    // device.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    engine::Resources::SetRoot(CLEARWAY_SOURCE_ASSETS);
    {
        // The block destroys audio before SDL_Quit.
        platform::sdl::Audio audio;
        ASSERT_TRUE(audio.Open());
        float normal = audio.ClipLength("Audio/LineLeave", 1);
        float twice = audio.ClipLength("Audio/LineLeave", 2);
        float half = audio.ClipLength("Audio/LineLeave", 0.5f);
        EXPECT_NEAR(normal, 0.36f, 0.01f);  // as written by tools/make_sounds.py
        EXPECT_NEAR(twice / normal, 0.5f, 0.01f);
        EXPECT_NEAR(half / normal, 2.f, 0.02f);
        // Cached: asking again hands back the same chunk.
        EXPECT_EQ(audio.Chunk("Audio/LineLeave", 2), audio.Chunk("Audio/LineLeave", 2));
        // Missing sounds are skipped, and playing one does nothing.
        EXPECT_EQ(audio.ClipLength("Audio/NoSuchClip", 1), 0.f);
        audio.PlayOneShot("Audio/NoSuchClip", 1, 1);
        audio.PlayOneShot("Audio/LineLeave", 1, 2);
        audio.PlayOneShot("Audio/LineLeave", 1, 1);
    }
    SDL_Quit();
}
