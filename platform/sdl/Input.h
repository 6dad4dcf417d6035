#pragma once
// SDL events to the core's input queue. The left mouse button acts as one finger; touch
// fingers get ids from 1 up in the order they land; positions are in window pixels.
#include <SDL.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputEvents.h"

namespace platform::sdl {

// Window points (what SDL reports for the mouse) to drawable pixels (what the core draws in),
// and on to the 1080 x 1920 reference layout scaled by min(w / 1080, h / 1920).
struct ViewMapping {
    int windowW = 1, windowH = 1;  // points
    int pixelW = 1, pixelH = 1;    // drawable pixels
    engine::Vec2 ToPixels(float x, float y) const {
        return {x * static_cast<float>(pixelW) / static_cast<float>(std::max(windowW, 1)),
                y * static_cast<float>(pixelH) / static_cast<float>(std::max(windowH, 1))};
    }
    float ReferenceScale() const { return std::min(pixelW / 1080.f, pixelH / 1920.f); }
    engine::Vec2 ToReference(engine::Vec2 pixels) const {
        float s = ReferenceScale();
        return s > 0 ? engine::Vec2{pixels.x / s, pixels.y / s} : pixels;
    }
};

class Input {
public:
    Input() = default;
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;
    // Starts the controller subsystem and opens the pads plugged in; later ones open as they
    // are plugged in (Translate).
    void OpenPads();
    // Before SDL quits.
    void ClosePads();

    // Adds what the event means to the queue; returns false for events it does not handle.
    bool Translate(const SDL_Event& e, const ViewMapping& view, engine::input::InputQueue& queue);
    void Reset();
    bool MouseDown() const { return _mouseDown; }

private:
    int FingerSlot(SDL_FingerID id, bool create);
    void OpenPad(int deviceIndex);
    bool _mouseDown = false;
    engine::Vec2 _mouse;
    std::vector<SDL_FingerID> _fingers;  // slot i is pointer id i + 1; 0 when free
    std::vector<std::pair<SDL_JoystickID, SDL_GameController*>> _pads;
};

}  // namespace platform::sdl
