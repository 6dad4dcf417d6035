/*
 * Draws a display list into a 200 by 200 surface in memory and reads the pixels back. A test fills
 * the list, calls Draw, then samples colours from the surface. SetUp builds from SDL up to the
 * renderer and TearDown goes back down, because each layer is made from the one before.
 */
#pragma once
// A software renderer on an off-screen RGB888 surface, with fonts, for drawing tests.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/DrawList.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/Renderer.h"

class SoftwareCanvas : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL picks its video driver during SDL_Init, so this must come first.
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        ASSERT_EQ(TTF_Init(), 0);
        surface = SDL_CreateRGBSurfaceWithFormat(0, 200, 200, 32, SDL_PIXELFORMAT_RGB888);
        sdl = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(sdl, nullptr);
        fonts = std::make_unique<platform::sdl::FontLibrary>();
        renderer = std::make_unique<platform::sdl::Renderer>(sdl, *fonts);
        list.Width = list.Height = 200;
        list.ClearColor = engine::Color::Black();
    }
    void TearDown() override {
        renderer.reset();
        fonts.reset();
        // GoogleTest runs TearDown even after a fatal failure in SetUp, so these pointers may
        // still be null.
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surface) SDL_FreeSurface(surface);
        TTF_Quit();
        SDL_Quit();
    }
    void Draw() { renderer->Draw(list); }
    SDL_Color At(int x, int y) const {
        // Pitch is in bytes and a pixel takes 4, so a pitch of 800 means 200 pixels a row and (10,
        // 2) reads index 410.
        Uint32 px = static_cast<const Uint32*>(surface->pixels)[y * (surface->pitch / 4) + x];
        SDL_Color c;
        SDL_GetRGB(px, surface->format, &c.r, &c.g, &c.b);
        c.a = 255;
        return c;
    }
    // Brightness of the red channel, enough for white-on-black pictures.
    int Red(float x, float y) const { return At(static_cast<int>(x), static_cast<int>(y)).r; }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<platform::sdl::FontLibrary> fonts;
    std::unique_ptr<platform::sdl::Renderer> renderer;
    engine::render::DrawList list;
};
