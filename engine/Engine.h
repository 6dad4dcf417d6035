#pragma once
#include <algorithm>
#include <functional>

#include "engine/core/Clock.h"
#include "engine/core/Timers.h"
#include "engine/render/Camera.h"
#include "engine/routine/Routines.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"

namespace engine {

// One frame of the game, in a fixed order:
//   clock, input hook, timers, Start of new components, Update, routines, tweens,
//   layout of the canvases, late-update hook, deferred destroys / structure changes / scene
//   load, render hook.
// The front end and the event system plug in through the hooks; tests call Step with a
// virtual frame time.
class Engine {
public:
    struct Hooks {
        std::function<void()> Input;       // deliver queued pointer and key events
        std::function<void()> LateUpdate;  // after tweens and layout, before the flush (camera follow)
        std::function<void()> Render;      // build and draw the frame's render description
    };

    Engine(Clock& clock, Timers& timers, Scene& scene, Routines& routines, Tweens& tweens)
        : _clock(clock), _timers(timers), _scene(scene), _routines(routines), _tweens(tweens) {
        _timers.SetClock(&_clock);
        _routines.SetClock(&_clock);
        _tweens.SetClock(&_clock);
        // An event system made for the scene before the engine keeps its place.
        _scene.SetServices({&_clock, &_timers, &_routines, &_tweens, _scene.GetEvents(), &_routines});
    }

    void Step(double dt) {
        _clock.Advance(dt);
        if (Hook.Input) Hook.Input();
        _timers.Update(_clock);
        _scene.StartPending();
        _scene.Update();
        _routines.Tick();
        _tweens.Tick();
        // Layout is a phase of the frame: what Update and the tweens moved has its world
        // corners now, so code after the step (and board fitting in a headless test) reads
        // this frame's layout.
        if (auto* cam = render::Camera::Main(_scene)) cam->SetPixelSize(_windowWidth, _windowHeight);
        ui::Canvas::LayoutAll(_scene, _windowWidth, _windowHeight);
        if (Hook.LateUpdate) Hook.LateUpdate();
        _scene.Flush();
        if (Hook.Render) Hook.Render();
    }

    // Steps of dt until at least `seconds` of real time have passed (tests, the demo).
    void Run(double seconds, double dt) {
        for (double t = 0; t + 1e-9 < seconds; t += dt) Step(dt);
    }

    // Real seconds until the game next needs a frame, asked after a step: 0 while anything
    // moves (a tween, a routine waiting on frames, a component that asked, a Start due), the
    // wait of the next timer, routine or tween delay otherwise, infinity when only input can
    // change what is shown. An idle front end sleeps that long instead of drawing.
    double NextWake() const {
        if (_clock.FrameRequested() || _scene.HasWorkDue()) return 0;
        return std::min({_timers.NextDue(_clock), _routines.NextWake(), _tweens.NextChange()});
    }

    // The window the canvases are laid out for (the front end sets it every frame).
    void SetWindowSize(int width, int height) {
        _windowWidth = width > 0 ? width : 1;
        _windowHeight = height > 0 ? height : 1;
    }

    Clock& GetClock() { return _clock; }
    Timers& GetTimers() { return _timers; }
    Scene& GetScene() { return _scene; }
    Routines& GetRoutines() { return _routines; }
    Tweens& GetTweens() { return _tweens; }

    Hooks Hook;

private:
    Clock& _clock;
    Timers& _timers;
    Scene& _scene;
    Routines& _routines;
    Tweens& _tweens;
    int _windowWidth = 1080;
    int _windowHeight = 1920;
};

}  // namespace engine
