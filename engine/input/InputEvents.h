#pragma once
// Input as the core receives it. The front end translates device events into these; tests push
// synthetic ones. Positions are window pixels (x right, y down).
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Math.h"

namespace engine::input {

enum class PointerPhase : uint8_t { Down, Move, Up, Cancel };

struct PointerEvent {
    int32_t pointerId = 0;  // 0 for the mouse / first finger
    PointerPhase phase = PointerPhase::Down;
    Vec2 position;
};

struct WheelEvent {
    Vec2 position;
    float delta = 0;  // positive: away from the user (zoom in)
};

enum class Key : uint8_t {
    Unknown,
    Escape,
    Back,
    Enter,
    Backspace,
    Left,
    Right,
    Up,
    Down,
    Tab,
    Space,
    Letter,
    Digit,
    F1,
    F2,
    F3,
    Shift  // held: shows the focused line's path
};

struct KeyEvent {
    Key key = Key::Unknown;
    char character = 0;  // for Letter / Digit: the lower-case letter or digit
    bool down = true;
    bool ctrl = false, shift = false;
    bool fromPad = false;  // made by the event system from a controller button
};

// A game controller, by position on the pad (the A button is the bottom face button).
enum class PadButton : uint8_t {
    A,
    B,
    X,
    Y,
    Back,
    Start,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight
};

struct PadButtonEvent {
    PadButton button = PadButton::A;
    bool down = true;
};

enum class PadAxis : uint8_t { LeftX, LeftY };

// The stick's position on one axis, -1..1 (y down, as window pixels).
struct PadAxisEvent {
    PadAxis axis = PadAxis::LeftX;
    float value = 0;
};

struct TextEvent {
    std::string utf8;
};

using InputEvent = std::variant<PointerEvent, WheelEvent, KeyEvent, TextEvent, PadButtonEvent, PadAxisEvent>;

// Filled by the front end between frames, drained by the core once per frame. One list in
// arrival order: typing a, b, Backspace, c in one frame must leave "ac".
struct InputQueue {
    std::vector<InputEvent> events;
    bool quitRequested = false;

    // Built in place from the event itself: no variant is moved on the way in.
    template <class E>
    void Push(E&& e) {
        events.emplace_back(std::forward<E>(e));
    }
    void Clear() { events.clear(); }
    bool Empty() const { return events.empty(); }
    // Calls f for the events of one kind, in order.
    template <class T, class F>
    void Each(F&& f) const {
        for (const auto& e : events)
            if (const T* t = std::get_if<T>(&e)) f(*t);
    }
    template <class T>
    size_t Count() const {
        size_t n = 0;
        Each<T>([&](const T&) { ++n; });
        return n;
    }
};

}  // namespace engine::input
