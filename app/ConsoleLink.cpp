#ifdef CLEARWAY_HAVE_SDL
#include "app/ConsoleLink.h"

#include "app/Runtime.h"
#include "engine/scene/Pool.h"
#include "game/ui/CountdownManager.h"
#include "game/ui/PoolManger.h"
#include "platform/sdl/console/DevConsole.h"

namespace app {

std::vector<platform::sdl::PoolCount> GamePools() {
    std::vector<platform::sdl::PoolCount> pools;
    if (game::PoolManger* p = game::PoolManger::Instance()) {
        auto add = [&pools](const char* name, const engine::Pool& pool) {
            pools.push_back({name, pool.InUse(), pool.Available()});
        };
        add("Money icons", p->MoneyPrefabPool());
        add("Tips", p->TipsPrefabPool());
        add("Audio sources", p->AudioSourcePool());
    }
    if (game::CountdownManager* c = game::CountdownManager::Instance())
        pools.push_back({"Countdowns", c->ActiveCount(), c->PooledCount()});
    return pools;
}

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
        info.Pools = GamePools();
        return info;
    };
    console.SetTimeScale = [&engine](float scale) { engine.GetClock().SetTimeScale(scale); };
}

}  // namespace app
#endif
