#include "app/Runtime.h"

#include "engine/ui/EventSystem.h"
#include "game/sdk/core/VynMessageRouter.h"

namespace app {

Runtime::Runtime() {
    auto& events = engine::ui::EventSystem::Main();
    _engine.GetScene().SetServices(
        {&_engine.GetClock(), &_engine.GetTimers(), &_engine.GetRoutines(), &_engine.GetTweens(), &events});
    // With no pop-up open and no home screen to go to, the back key leaves the game.
    events.Back().SetQuit([this] {
        if (_input) _input->quitRequested = true;
    });
    _engine.Hook.Input = [this] {
        // Host answers queued from any thread are handed out here, before timers and updates.
        TarvoSDK::VynMessageRouter::Pump();
        if (!_input || !_list) return;
        auto& ev = engine::ui::EventSystem::Main();
        ev.SetWindowSize(_list->Width, _list->Height);
        ev.Process(*_input);  // lays the canvases out for this window size first
    };
    _engine.Hook.Render = [this] {
        if (_list) _collector.Collect(_engine.GetScene(), *_list);
    };
}

void Runtime::Frame(double dt, engine::input::InputQueue& input, engine::render::DrawList& list) {
    _input = &input;
    _list = &list;
    _engine.Step(dt);
    _input = nullptr;
    _list = nullptr;
}

}  // namespace app
