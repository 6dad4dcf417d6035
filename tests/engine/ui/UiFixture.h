#pragma once
#include <string>

#include "engine/core/Clock.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

// An overlay canvas at the reference size plus helpers to place boxes and tap them.
struct UiScene {
    engine::Scene scene;
    engine::ui::EventSystem events{scene};
    engine::ui::Canvas* canvas = nullptr;

    UiScene(int w = 1080, int h = 1920) {
        canvas = scene.Create("Canvas")->AddComponent<engine::ui::Canvas>();
        events.SetWindowSize(w, h);
    }
    ~UiScene() { scene.Clear(); }

    // A box centred at (x, y) in canvas units from the canvas centre (y up).
    engine::GameObject* Box(const std::string& name, engine::GameObject* parent, engine::Vec2 center,
                            engine::Vec2 size, bool image = true) {
        auto* o = scene.Create(name, parent ? parent : canvas->Owner());
        auto* rt = o->AddComponent<engine::ui::RectTransform>();
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(center);
        if (image) o->AddComponent<engine::ui::Image>();
        return o;
    }

    void Frame(const engine::input::InputQueue& q) {
        scene.StartPending();
        events.Process(q);
        scene.Update();
        scene.Flush();
    }
    // A frame after dt seconds on the scene's own clock (coasting, animations).
    void Step(double dt, const engine::input::InputQueue& q = {}) {
        scene.GetClock().Advance(dt);
        Frame(q);
    }
    void Pointer(engine::input::PointerPhase phase, engine::Vec2 pos, int id = 0) {
        engine::input::InputQueue q;
        q.Push(engine::input::PointerEvent{id, phase, pos});
        Frame(q);
    }
    void Tap(engine::Vec2 pos, int id = 0) {
        engine::input::InputQueue q;
        q.Push(engine::input::PointerEvent{id, engine::input::PointerPhase::Down, pos});
        q.Push(engine::input::PointerEvent{id, engine::input::PointerPhase::Up, pos});
        Frame(q);
    }
};

}  // namespace uitest
