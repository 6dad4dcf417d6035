#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/sdl/Input.h"

using namespace engine::input;
using platform::sdl::ViewMapping;

namespace {
SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x, e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x, e.button.y = y;
    }
    return e;
}
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x, e.tfinger.y = y;
    return e;
}
}  // namespace

TEST(PointerMapping, WindowToPixelsAndReferenceAtTwoSizes) {
    struct Case {
        ViewMapping view;
        engine::Vec2 click;      // window points
        engine::Vec2 pixels;     // what the core receives
        engine::Vec2 reference;  // in the 1080 x 1920 layout
    } cases[] = {
        {{540, 960, 540, 960}, {270, 480}, {270, 480}, {540, 960}},
        // High DPI: twice the pixels of the window's points.
        {{540, 960, 1080, 1920}, {270, 480}, {540, 960}, {540, 960}},
        // A wide window: the height sets the scale (0.5) and the canvas grows sideways.
        {{1600, 960, 1600, 960}, {1500, 900}, {1500, 900}, {3000, 1800}},
    };
    for (const auto& c : cases) {
        platform::sdl::Input input;
        InputQueue q;
        input.Translate(Mouse(SDL_MOUSEBUTTONDOWN, static_cast<int>(c.click.x), static_cast<int>(c.click.y)),
                        c.view, q);
        ASSERT_EQ(q.pointers.size(), 1u);
        EXPECT_EQ(q.pointers[0].position, c.pixels);
        EXPECT_EQ(c.view.ToReference(q.pointers[0].position), c.reference);
    }
}

TEST(PointerMapping, MouseIsOneFingerAndTouchesPinch) {
    ViewMapping view{400, 800, 400, 800};
    platform::sdl::Input input;
    InputQueue q;
    input.Translate(Mouse(SDL_MOUSEMOTION, 5, 5), view, q);  // hovering is not a finger
    input.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20), view, q);
    input.Translate(Mouse(SDL_MOUSEMOTION, 30, 40), view, q);
    input.Translate(Mouse(SDL_MOUSEBUTTONUP, 30, 40), view, q);
    ASSERT_EQ(q.pointers.size(), 3u);
    EXPECT_EQ(q.pointers[0].phase, PointerPhase::Down);
    EXPECT_EQ(q.pointers[1].phase, PointerPhase::Move);
    EXPECT_EQ(q.pointers[2].phase, PointerPhase::Up);
    EXPECT_EQ(q.pointers[1].position, (engine::Vec2{30, 40}));

    q.Clear();
    // Two fingers with large device ids: they become pointers 1 and 2 in normalised window space.
    input.Translate(Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.5f), view, q);
    input.Translate(Finger(SDL_FINGERDOWN, 9002, 0.75f, 0.5f), view, q);
    input.Translate(Finger(SDL_FINGERMOTION, 9002, 0.9f, 0.5f), view, q);
    input.Translate(Finger(SDL_FINGERUP, 9001, 0.25f, 0.5f), view, q);
    input.Translate(Finger(SDL_FINGERDOWN, 9003, 0.5f, 0.5f), view, q);  // reuses the free slot
    ASSERT_EQ(q.pointers.size(), 5u);
    EXPECT_EQ(q.pointers[0].pointerId, 1);
    EXPECT_EQ(q.pointers[1].pointerId, 2);
    EXPECT_EQ(q.pointers[0].position, (engine::Vec2{100, 400}));
    EXPECT_EQ(q.pointers[2].pointerId, 2);
    EXPECT_EQ(q.pointers[2].phase, PointerPhase::Move);
    EXPECT_EQ(q.pointers[2].position, (engine::Vec2{360, 400}));
    EXPECT_EQ(q.pointers[3].phase, PointerPhase::Up);
    EXPECT_EQ(q.pointers[4].pointerId, 1);

    q.Clear();
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    input.Translate(key, view, q);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    input.Translate(quit, view, q);
    ASSERT_EQ(q.keys.size(), 1u);
    EXPECT_EQ(q.keys[0].key, Key::Escape);
    EXPECT_TRUE(q.quitRequested);
}
