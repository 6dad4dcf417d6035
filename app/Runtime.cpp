#include "app/Runtime.h"

#include "engine/scene/Singleton.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "game/sdk/core/VynMessageRouter.h"
#include "game/style/Style.h"

namespace app {

Runtime::Runtime()
    : _engine(engine::Clock::Main(), engine::Timers::Main(), engine::Scene::Main(), engine::Routines::Main(),
              engine::Tweens::Main()) {
    // The composition root: the main scene's event system and singletons are wired here.
    auto& events = engine::ui::EventSystem::Main();
    engine::ui::Selectable::MinimumTarget = game::style::kMinTarget;
    // Each step lays the canvases out for this window just before its render hook; input
    // reuses that layout unless the tree changed since.
    _collector.LayoutFirst = false;
    events.LayoutEveryFrame = false;
    engine::SingletonScene::Set(&engine::Scene::Main());
    // With no pop-up open and no home screen to go to, the back key leaves the game.
    events.Back().SetQuit([this] {
        if (_input && QuitOnBack) _input->quitRequested = true;
    });
    _engine.Hook.Input = [this] {
        // Host answers queued from any thread are handed out here, before timers and updates.
        TarvoSDK::VynMessageRouter::Pump();
        if (!_input || !_list) return;
        if (BeforeInput) BeforeInput(*_input);
        if (SessionTap) SessionTap(_engine.GetClock().FrameCount(), *_input, *_list);
        auto& ev = *_engine.GetScene().GetEvents();
        ev.SetWindowSize(_list->Width, _list->Height);
        ev.Process(*_input);  // lays out again only for a new window size or a changed tree
    };
    _engine.Hook.Render = [this] {
        if (!_list) return;
        if (!ShouldDraw || ShouldDraw()) _collector.Collect(_engine.GetScene(), *_list);
        _list->ClearColor = ClearColor;
    };
}

Runtime::~Runtime() {
    // The back route outlives this runtime; its quit action must not call into it.
    engine::ui::EventSystem::Main().Back().SetQuit(nullptr);
}

double Runtime::NextWake() const {
    if (TarvoSDK::VynMessageRouter::Pending() > 0) return 0;
    return _engine.NextWake();
}

void Runtime::Frame(double dt, engine::input::InputQueue& input, engine::render::DrawList& list) {
    _input = &input;
    _list = &list;
    _engine.SetWindowSize(list.Width, list.Height);
    _engine.Step(dt);
    _input = nullptr;
    _list = nullptr;
}

}  // namespace app
