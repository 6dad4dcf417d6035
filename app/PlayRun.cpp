#include "app/PlayRun.h"

#include "app/ConsoleLink.h"

#ifdef CLEARWAY_HAVE_SDL

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>

#include "app/GameSetup.h"
#include "app/PlayShell.h"
#include "app/Runtime.h"
#include "app/SessionLink.h"
#include "game/play/AutoPlayer.h"
#include "game/play/FingerManager.h"
#include "game/play/PlayHud.h"
#include "game/play/PlayScene.h"
#include "game/screens/DebugNode.h"
#include "platform/sdl/App.h"

namespace app {

int RunPlay(platform::sdl::App& window, const PlayRunOptions& options) {
    Runtime runtime;
    LinkConsole(window.Console(), runtime);
    game::DebugNode::SetConsoleOpener([&window] { window.Console().Open(); });
    runtime.ClearColor = game::kPlayBackground;
    // Texts pick their CJK face by the game's language, known once the profile is read.
    game::LanguageSubscription language;
    language.Set([&runtime] { runtime.Collector().Language = game::GameData::GetLanguage(); });
    if (options.Session) options.Session->Attach(runtime);
    PlayShell shell;
    auto shellInUse = game::PlayHud::UseShell(&shell);
    const bool straightToPlay = options.Level > 0 || options.Autoplay > 0 || options.Challenge.has_value();
    std::optional<GameSetup> setup;
    setup.emplace(engine::Scene::Main(),
                  GameSetup::Options{options.Level, options.Challenge, straightToPlay});

    std::unique_ptr<game::AutoPlayer> autoplay;
    if (options.Autoplay > 0)
        autoplay = MakeAutoPlayer(options.Autoplay, options.LoseFirst, options.AcceptAds, options.Clumsy);
    runtime.BeforeInput = [&](engine::input::InputQueue& queue) {
        // Only once the play scene is built: Instance() on the loading screen would make a stray
        // finger and board that the game then keeps using, and no tap would reach a line again.
        queue.Each<engine::input::WheelEvent>([&setup](const auto& wheel) {
            if (setup && setup->Play().Finger) setup->Play().Finger->OnWheel(wheel.delta);
        });
        if (autoplay) {
            autoplay->BeforeInput(queue);
            if (autoplay->Done()) queue.quitRequested = true;
        }
    };
    if (autoplay && options.NoDraw) runtime.ShouldDraw = [&] { return autoplay->WantsSample(); };

    setup->StartLevel();
    using Clock = std::chrono::steady_clock;
    Clock::time_point last{};
    int result = window.Run(
        [&](double dt, engine::input::InputQueue& input, engine::render::DrawList& list) {
            const Clock::time_point now = Clock::now();
            // A frame's cost: this step plus drawing the previous one.
            if (autoplay && last != Clock::time_point{})
                autoplay->AfterFrame(std::chrono::duration<double, std::milli>(now - last).count());
            last = now;
            if (options.Session)
                options.Session->BeforeFrame(runtime.GetEngine().GetClock().FrameCount() + 1, input, list);
            if (options.BeforeFrame) options.BeforeFrame(input, list);
            runtime.Frame(dt, input, list);
            // The game scene replaces the loading screen between frames.
            setup->AfterFrame();
            if (options.AfterStep) options.AfterStep();
        },
        [&] { return runtime.NextWake(); });
    // The end of a recording or replay, before the scene goes.
    if (options.Session)
        if (int code = options.Session->Finish(window.LastList()); code != 0 && result == 0) result = code;
    game::DebugNode::SetConsoleOpener(nullptr);
    if (autoplay && autoplay->Error()) {
        std::fprintf(stderr, "clearway: autoplay failed: %s\n", autoplay->Error()->c_str());
        result = 1;
    }
    setup.reset();
    return result;
}

}  // namespace app
#endif
