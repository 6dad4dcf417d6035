#pragma once
// Input as the core receives it. The front end translates device events into these; tests push
// synthetic ones. Positions are window pixels (x right, y down).
#include <cstdint>
#include <string>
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
    F3
};

struct KeyEvent {
    Key key = Key::Unknown;
    char character = 0;  // for Letter / Digit: the lower-case letter or digit
    bool down = true;
    bool ctrl = false, shift = false;
};

struct TextEvent {
    std::string utf8;
};

// Filled by the front end between frames, drained by the core once per frame.
struct InputQueue {
    std::vector<PointerEvent> pointers;
    std::vector<WheelEvent> wheels;
    std::vector<KeyEvent> keys;
    std::vector<TextEvent> texts;
    bool quitRequested = false;
    void Clear() {
        pointers.clear();
        wheels.clear();
        keys.clear();
        texts.clear();
    }
};

}  // namespace engine::input
