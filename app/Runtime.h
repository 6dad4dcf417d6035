#pragma once
// Ties the engine's frame step to the front end: input to the event system, host answers to
// the SDK, the scene to the draw list.
#include <cstdint>
#include <functional>

#include "engine/Engine.h"
#include "engine/input/InputEvents.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderCollector.h"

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
    // Sees (recording) or fills (replay) each frame's input and drawing size, before host
    // answers and input are handled; gets the frame number (from 1).
    std::function<void(uint64_t frame, engine::input::InputQueue&, engine::render::DrawList&)> SessionTap;
    engine::render::RenderCollector& Collector() { return _collector; }

private:
    engine::Engine _engine;
    engine::render::RenderCollector _collector;
    engine::input::InputQueue* _input = nullptr;
    engine::render::DrawList* _list = nullptr;
};

}  // namespace app
