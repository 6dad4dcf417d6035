#ifdef CLEARWAY_HAVE_SDL
#include "app/ConsoleLink.h"

#include "app/Runtime.h"
#include "platform/sdl/console/DevConsole.h"

namespace app {

void LinkConsole(platform::sdl::console::DevConsole& console, Runtime& runtime) {
    engine::Engine& engine = runtime.GetEngine();
    console.Game = [&engine] {
        platform::sdl::console::GameInfo info;
        const engine::Clock& clock = engine.GetClock();
        info.GameTime = clock.Time();
        info.RealTime = clock.UnscaledTime();
        info.TimeScale = clock.TimeScale();
        info.Frame = clock.FrameCount();
        info.Tweens = engine.GetTweens().ActiveCount();
        info.Routines = engine.GetRoutines().RunningCount();
        info.SceneObjects = engine.GetScene().ObjectCount();
        return info;
    };
    console.SetTimeScale = [&engine](float scale) { engine.GetClock().SetTimeScale(scale); };
}

}  // namespace app
#endif
