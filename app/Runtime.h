#pragma once
// Ties the engine's frame step to the front end: input to the event system, host answers to
// the SDK, the scene to the draw list.
#include <cstdint>
#include <functional>

#include "engine/Engine.h"
#include "engine/core/Math.h"
#include "engine/input/InputEvents.h"
#include "engine/render/DrawList.h"
#include "engine/ui/RenderCollector.h"

namespace app {

class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // One frame: the front end's callback. dt is the front end's (clamped) real step.
    void Frame(double dt, engine::input::InputQueue& input, engine::render::DrawList& list);

    // Real seconds until the game needs its next frame (host answers waiting count as now).
    double NextWake() const;

    engine::Engine& GetEngine() { return _engine; }
    // Sees each frame's input (synthetic pointers included) and drawing size just before the
    // event system handles it, with the frame number (from 1): a session recording.
    std::function<void(uint64_t frame, engine::input::InputQueue&, engine::render::DrawList&)> SessionTap;
    engine::render::RenderCollector& Collector() { return _collector; }

    // Before the frame's input reaches the event system (synthetic pointers, the wheel).
    std::function<void(engine::input::InputQueue&)> BeforeInput;
    // False skips building the draw list (the frame shows only the clear colour).
    std::function<bool()> ShouldDraw;
    engine::Color ClearColor{0.1f, 0.1f, 0.12f, 1};
    // With no pop-up open and no home to go to, Esc and Back leave the game.
    bool QuitOnBack = true;

private:
    engine::Engine _engine;
    engine::render::RenderCollector _collector;
    engine::input::InputQueue* _input = nullptr;
    engine::render::DrawList* _list = nullptr;
};

}  // namespace app
