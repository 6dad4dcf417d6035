/*
 * Connects the developer console to the running game through callbacks. LinkConsole installs one
 * that collects clock, tween, routine, scene and pool figures, one that sets the time scale, and
 * the settings from ConsoleSettings. The callbacks look values up when called, so the console gets
 * the current state and not a copy from the time of linking. All of it is built only when
 * CLEARWAY_HAVE_SDL is defined.
 */
#ifdef CLEARWAY_HAVE_SDL
#include "app/ConsoleLink.h"

#include "app/Runtime.h"
#include "engine/scene/Pool.h"
#include "game/economy/GameData.h"
#include "game/save/StringPool.h"
#include "game/ui/CountdownManager.h"
#include "game/ui/PoolManger.h"
#include "platform/sdl/console/DevConsole.h"

namespace app {

std::vector<platform::sdl::PoolCount> GamePools() {
    std::vector<platform::sdl::PoolCount> pools;
    // Either manager may not exist yet, for instance before its scene is built; its rows are then
    // left out, so the list can be shorter or empty.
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

platform::sdl::console::GameSettings ConsoleSettings() {
    platform::sdl::console::GameSettings settings;
    // Builds a named switch from a pointer to a GameData member. Both lambdas keep only that
    // pointer and call Get() each time, and the setter assigns through AutoSaveValue, not to a
    // bare bool.
    auto saved = [](game::AutoSaveValue<bool> game::GameData::*value, const char* name) {
        return platform::sdl::console::Switch{name,
                                              [value] { return (game::GameData::Get().*value).Value(); },
                                              [value](bool on) { game::GameData::Get().*value = on; }};
    };
    settings.Switches = {
        saved(&game::GameData::IsTest, "IsTest"), saved(&game::GameData::PrintLog, "PrintLog"),
        saved(&game::GameData::SkipAd, "SkipAd"), saved(&game::GameData::TestWhiteBag, "TestWhiteBag")};
    settings.Countries = {"us", "id", "br", "jp", "kr", "ru", "de", "in", "mx"};
    settings.Country = [] { return game::GameData::GetCountry(); };
    settings.ChooseCountry = [](const std::string& code) { game::GameData::ChooseCountry(code); };
    settings.Summary = [] {
        const game::GameData& g = game::GameData::Get();
        // Two lines of text; an empty currency symbol is spelled out so that the first line does
        // not show a blank.
        return std::vector<std::string>{
            "symbol " + (g.MoneyChar.empty() ? std::string("(not set yet)") : g.MoneyChar) + ", language " +
                game::GameData::GetLanguage(),
            "Level " + std::to_string(g.PassCount.Value()) + ", cash " +
                game::GameData::GetShowMoneyTxt(g.CashCount.Value())};
    };
    settings.TestMode = [] { return game::GameData::Get().IsTest.Value(); };
    settings.InternedStrings = [] { return game::StringPool::Size(); };
    return settings;
}

void LinkConsole(platform::sdl::console::DevConsole& console, Runtime& runtime) {
    engine::Engine& engine = runtime.GetEngine();
    // The callbacks hold a reference to the runtime's engine, so the runtime must outlive every
    // call the console makes through them.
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
    console.Settings = ConsoleSettings();
}

}  // namespace app
#endif
