#pragma once
// What the window shows until the game scene exists: lines, shapes, texts in the nine
// languages and a hole mask, with a marker that follows the pointer and a sound on a key.
#include <vector>

#include "engine/input/InputEvents.h"
#include "engine/render/DrawList.h"

namespace app {

class TestScene {
public:
    void Frame(double dt, engine::input::InputQueue& input, engine::render::DrawList& list);

private:
    struct Ripple {
        engine::Vec2 at;
        float age = 0;
    };
    double _time = 0;
    engine::Vec2 _marker{-1, -1};
    bool _dragging = false;
    std::vector<engine::Vec2> _trail;
    std::vector<Ripple> _ripples;
};

}  // namespace app
