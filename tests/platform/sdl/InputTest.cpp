/*
 * Checks how SDL events turn into entries of the engine's input queue: positions scaled by a view,
 * fingers numbered as pointers, and keys, text and controller input as event types of their own.
 * The events are built by hand, so no window or device takes part. They go through
 * Input::Translate, and the tests then read the queue back, either filtered by type or by index.
 * The Input remembers which fingers are down between calls and the queue grows until Clear, so the
 * order of the Translate calls is part of what is tested.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/sdl/Input.h"

using namespace engine::input;
using platform::sdl::ViewMapping;

namespace {
// SDL_Event is a union, so only the member that belongs to the type is filled in: motion for a
// move, button for a press or release.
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
// SDL gives finger positions as fractions of the window, 0 to 1, unlike the whole window points of
// the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x, e.tfinger.y = y;
    return e;
}
// Copies out the pointer events alone, in queue order. An index therefore counts pointer events,
// not queue entries, and the order relative to other types is lost.
std::vector<PointerEvent> Pointers(const InputQueue& q) {
    std::vector<PointerEvent> out;
    q.Each<PointerEvent>([&](const PointerEvent& p) { out.push_back(p); });
    return out;
}
std::vector<KeyEvent> Keys(const InputQueue& q) {
    std::vector<KeyEvent> out;
    q.Each<KeyEvent>([&](const KeyEvent& k) { out.push_back(k); });
    return out;
}
}  // namespace

// The third row by numbers: 1600 / 1080 is about 1.48 and 960 / 1920 is 0.5, the smaller one wins,
// so pixel 1500, 900 becomes 1500 / 0.5 = 3000 and 900 / 0.5 = 1800.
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
        // A new Input per case, because the press is never released and would otherwise carry over
        // into the next one.
        platform::sdl::Input input;
        InputQueue q;
        input.Translate(Mouse(SDL_MOUSEBUTTONDOWN, static_cast<int>(c.click.x), static_cast<int>(c.click.y)),
                        c.view, q);
        // ASSERT rather than EXPECT: going on with an empty result would index past the end of the
        // vector below.
        ASSERT_EQ(Pointers(q).size(), 1u);
        EXPECT_EQ(Pointers(q)[0].position, c.pixels);
        EXPECT_EQ(c.view.ToReference(Pointers(q)[0].position), c.reference);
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
    // Four events went in and three came out, as the move before the press leaves nothing.
    ASSERT_EQ(Pointers(q).size(), 3u);
    EXPECT_EQ(Pointers(q)[0].phase, PointerPhase::Down);
    EXPECT_EQ(Pointers(q)[1].phase, PointerPhase::Move);
    EXPECT_EQ(Pointers(q)[2].phase, PointerPhase::Up);
    EXPECT_EQ(Pointers(q)[1].position, (engine::Vec2{30, 40}));

    q.Clear();
    // Two fingers with large device ids: they become pointers 1 and 2 in normalised window space.
    input.Translate(Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.5f), view, q);
    input.Translate(Finger(SDL_FINGERDOWN, 9002, 0.75f, 0.5f), view, q);
    // 0.9 of the 400 wide window is x = 360, and 0.5 of its 800 height is y = 400.
    input.Translate(Finger(SDL_FINGERMOTION, 9002, 0.9f, 0.5f), view, q);
    input.Translate(Finger(SDL_FINGERUP, 9001, 0.25f, 0.5f), view, q);
    // 9001 has lifted and 9002 is still down as pointer 2, so the new finger gets number 1 again.
    input.Translate(Finger(SDL_FINGERDOWN, 9003, 0.5f, 0.5f), view, q);  // reuses the free slot
    ASSERT_EQ(Pointers(q).size(), 5u);
    EXPECT_EQ(Pointers(q)[0].pointerId, 1);
    EXPECT_EQ(Pointers(q)[1].pointerId, 2);
    EXPECT_EQ(Pointers(q)[0].position, (engine::Vec2{100, 400}));
    EXPECT_EQ(Pointers(q)[2].pointerId, 2);
    EXPECT_EQ(Pointers(q)[2].phase, PointerPhase::Move);
    EXPECT_EQ(Pointers(q)[2].position, (engine::Vec2{360, 400}));
    EXPECT_EQ(Pointers(q)[3].phase, PointerPhase::Up);
    EXPECT_EQ(Pointers(q)[4].pointerId, 1);

    q.Clear();
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    input.Translate(key, view, q);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    input.Translate(quit, view, q);
    ASSERT_EQ(Keys(q).size(), 1u);
    EXPECT_EQ(Keys(q)[0].key, Key::Escape);
    // Quitting is read from a flag on the queue, not from an event in it.
    EXPECT_TRUE(q.quitRequested);
}

TEST(PointerMapping, TextAndKeysKeepTheOrderTheyCameIn) {
    ViewMapping view{400, 800, 400, 800};
    platform::sdl::Input input;
    InputQueue q;
    auto text = [](const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // Copying one byte less than the array holds leaves the last byte of the zeroed event as
        // the terminator.
        std::strncpy(e.text.text, utf8, sizeof(e.text.text) - 1);
        return e;
    };
    SDL_Event backspace{};
    backspace.type = SDL_KEYDOWN;
    backspace.key.keysym.sym = SDLK_BACKSPACE;
    input.Translate(text("a"), view, q);
    input.Translate(backspace, view, q);
    input.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20), view, q);
    // A two-byte UTF-8 sequence, which has to arrive whole as one text event.
    input.Translate(text("\xc3\xa9"), view, q);
    // Looks at the raw queue, since the filtering helpers would hide the order between types.
    // std::get throws if an entry holds another type, so the lines below check the kind as well as
    // the value.
    ASSERT_EQ(q.events.size(), 4u);
    EXPECT_EQ(std::get<TextEvent>(q.events[0]).utf8, "a");
    EXPECT_EQ(std::get<KeyEvent>(q.events[1]).key, Key::Backspace);
    EXPECT_EQ(std::get<PointerEvent>(q.events[2]).phase, PointerPhase::Down);
    EXPECT_EQ(std::get<TextEvent>(q.events[3]).utf8, "\xc3\xa9");
}

// A controller's buttons and left stick reach the queue as the core's pad events (the event
// system turns them into keys); other axes and buttons are not ours.
TEST(Input, ControllerButtonsAndTheLeftStickGoIntoTheQueue) {
    platform::sdl::Input input;
    ViewMapping view;
    InputQueue q;
    // The button's state field stays zero for both press and release, so the event type alone
    // tells them apart.
    auto button = [](Uint32 type, Uint8 b) {
        SDL_Event e{};
        e.type = type;
        e.cbutton.button = b;
        return e;
    };
    auto axis = [](Uint8 a, Sint16 v) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = a;
        e.caxis.value = v;
        return e;
    };
    struct Case {
        Uint8 sdl;
        PadButton pad;
    };
    const Case cases[] = {{SDL_CONTROLLER_BUTTON_A, PadButton::A},
                          {SDL_CONTROLLER_BUTTON_B, PadButton::B},
                          {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::DpadLeft},
                          {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadButton::LeftShoulder},
                          {SDL_CONTROLLER_BUTTON_BACK, PadButton::Back}};
    for (const Case& c : cases) {
        q.Clear();
        EXPECT_TRUE(input.Translate(button(SDL_CONTROLLERBUTTONDOWN, c.sdl), view, q));
        EXPECT_TRUE(input.Translate(button(SDL_CONTROLLERBUTTONUP, c.sdl), view, q));
        ASSERT_EQ(q.events.size(), 2u);
        // This reference points into the queue and is good only until the Clear that starts the
        // next round.
        const auto& down = std::get<PadButtonEvent>(q.events[0]);
        EXPECT_EQ(down.button, c.pad);
        EXPECT_TRUE(down.down);
        EXPECT_FALSE(std::get<PadButtonEvent>(q.events[1]).down);
    }
    q.Clear();
    // Translate returns false for input it has no use for, and such input adds nothing: of the
    // four calls here only the two left stick ones are counted below.
    EXPECT_FALSE(input.Translate(button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_GUIDE), view, q));
    // Sint16 reaches one step further down than up, so -32768 / 32767 would fall just below -1
    // without a clamp.
    EXPECT_TRUE(input.Translate(axis(SDL_CONTROLLER_AXIS_LEFTY, -32768), view, q));
    EXPECT_TRUE(input.Translate(axis(SDL_CONTROLLER_AXIS_LEFTX, 16384), view, q));
    EXPECT_FALSE(input.Translate(axis(SDL_CONTROLLER_AXIS_RIGHTX, 30000), view, q));
    ASSERT_EQ(q.events.size(), 2u);
    EXPECT_EQ(std::get<PadAxisEvent>(q.events[0]).axis, PadAxis::LeftY);
    EXPECT_FLOAT_EQ(std::get<PadAxisEvent>(q.events[0]).value, -1.0f) << "clamped";
    // The tolerance accepts a divisor of either 32767 or 32768, as 16384 gives about 0.50002 or
    // exactly 0.5.
    EXPECT_NEAR(std::get<PadAxisEvent>(q.events[1]).value, 0.5f, 0.001f);

    // Shift is a key of its own: held, it shows the focused line's path.
    SDL_Event shift{};
    shift.type = SDL_KEYDOWN;
    shift.key.keysym.sym = SDLK_LSHIFT;
    // The modifier is set along with the key, as in a real press, and still exactly one key event
    // must come out.
    shift.key.keysym.mod = KMOD_LSHIFT;
    q.Clear();
    EXPECT_TRUE(input.Translate(shift, view, q));
    ASSERT_EQ(Keys(q).size(), 1u);
    EXPECT_EQ(Keys(q)[0].key, Key::Shift);
}
