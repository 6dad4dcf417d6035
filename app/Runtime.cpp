#include "app/Runtime.h"

#include "engine/scene/Singleton.h"
#include "engine/ui/EventSystem.h"
#include "game/sdk/core/VynMessageRouter.h"

namespace app {

Runtime::Runtime()
    : _engine(engine::Clock::Main(), engine::Timers::Main(), engine::Scene::Main(), engine::Routines::Main(),
              engine::Tweens::Main()) {
    // The composition root: the main scene's event system and singletons are wired here.
    engine::ui::EventSystem::Main();
    engine::SingletonScene::Set(&engine::Scene::Main());
    _engine.Hook.Input = [this] {
        // Host answers queued from any thread are handed out here, before timers and updates.
        TarvoSDK::VynMessageRouter::Pump();
        if (!_input || !_list) return;
        if (BeforeInput) BeforeInput(*_input);
        auto& events = *_engine.GetScene().GetEvents();
        events.SetWindowSize(_list->Width, _list->Height);
        events.Process(*_input);  // lays the canvases out for this window size first
        if (QuitOnBack)
            for (const auto& key : _input->keys)
                if (key.down &&
                    (key.key == engine::input::Key::Escape || key.key == engine::input::Key::Back))
                    _input->quitRequested = true;
    };
    _engine.Hook.Render = [this] {
        if (!_list) return;
        if (!ShouldDraw || ShouldDraw()) _collector.Collect(_engine.GetScene(), *_list);
        _list->ClearColor = ClearColor;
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
