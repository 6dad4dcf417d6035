#include "app/PlayRun.h"

#include "app/ConsoleLink.h"

#ifdef CLEARWAY_HAVE_SDL

#include <chrono>
#include <cstdio>
#include <string>

#include "app/PlayShell.h"
#include "app/Runtime.h"
#include "app/SessionLink.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Builder.h"
#include "game/ads/AndroidToUnity.h"
#include "game/ads/JsbScriptSDK.h"
#include "game/audio/AudioSource.h"
#include "game/audio/AudioTools.h"
#include "game/economy/GameData.h"
#include "game/play/ArrowGameManager.h"
#include "game/play/AutoPlayer.h"
#include "game/play/FingerManager.h"
#include "game/play/PlayHud.h"
#include "game/play/PlayScene.h"
#include "game/scenes/PlayHudScene.h"
#include "game/screens/AdOverlayNode.h"
#include "game/screens/DebugNode.h"
#include "game/screens/HomeScreens.h"
#include "game/screens/LevelEndAnswers.h"
#include "game/screens/LoginUI.h"
#include "game/sdk/core/VynSDK.h"
#include "platform/sdl/App.h"

namespace app {

namespace {
void PrintLevel(const game::AutoPlayLevel& r, bool loseFirst) {
    if (loseFirst) {
        std::printf(
            "{\"level\": %d, \"lines\": %d, \"taps\": %d, \"hearts_left\": %d, \"lost\": \"%s\", "
            "\"recovery\": \"%s\"}\n",
            r.Level, r.Lines, r.Taps, r.HeartsLeft, r.Lost.c_str(), r.Recovery.c_str());
        std::fflush(stdout);
        return;
    }
    const std::string challenge = r.Challenge.empty() ? "" : ", \"challenge\": \"" + r.Challenge + "\"";
    std::printf(
        "{\"level\": %d%s, \"lines\": %d, \"taps\": %d, \"hearts_left\": %d, \"seconds\": %.3f, "
        "\"build_ms\": %.3f, "
        "\"worst_frame_ms\": %.3f}\n",
        r.Level, challenge.c_str(), r.Lines, r.Taps, r.HeartsLeft, r.Seconds, r.BuildMs, r.WorstFrameMs);
    std::fflush(stdout);
}
}  // namespace

int RunPlay(platform::sdl::App& window, const PlayRunOptions& options) {
    Runtime runtime;
    LinkConsole(window.Console(), runtime);
    game::DebugNode::SetConsoleOpener([&window] { window.Console().Open(); });
    runtime.ClearColor = game::kPlayBackground;
    if (options.Session) options.Session->Attach(runtime);
    PlayShell shell;
    game::PlayHud::SetShell(&shell);
    engine::Scene& scene = engine::Scene::Main();
    // A level asked for by number (or a soak) goes straight into play; otherwise the loading
    // screen comes first and asks for the game scene, which opens on the home screen.
    const bool straightToPlay = options.Level > 0 || options.Autoplay > 0 || options.Challenge.has_value();
    game::PlayScene play;
    auto buildGame = [&] {
        play = game::BuildPlayScene(scene);
        game::BuildPlayHud(scene);
        // The host's direct messages, the music source and, above everything, the ad stand-in.
        scene.Create(std::string(game::AndroidToUnity::ObjectName))->AddComponent<game::AndroidToUnity>();
        scene.Create(game::AudioTools::MusicObjectName)->AddComponent<game::AudioSource>();
        // The home screen starts the SDK, also when it stays hidden.
        game::BuildHomeScreens(scene, !straightToPlay);
        game::AdOverlayNode::Create(engine::ui::Build(scene, engine::ui::Box("AdCanvas").Canvas(40)));
    };
    engine::GameObject* loading = nullptr;
    bool gameRequested = false;
    if (straightToPlay) {
        buildGame();
        if (options.Level > 0) game::GameData::Get().PassCount = options.Level;
        if (options.Challenge) {
            game::ChallengeSelection::Select(*options.Challenge);
            game::ArrowGameManager::IsChallenge = true;
        }
    } else {
        loading = engine::ui::Build(scene, engine::ui::Box("LoadingCanvas").Canvas(0));
        game::LoginUI::Create(loading);
        game::LoginUI::SetSceneLoader([&](std::string_view name) {
            if (name == game::LoginUI::GameSceneName) gameRequested = true;
        });
    }

    std::unique_ptr<game::AutoPlayer> autoplay;
    if (options.Autoplay > 0) {
        autoplay = std::make_unique<game::AutoPlayer>(options.Autoplay);
        autoplay->SetLoseFirst(options.LoseFirst);
        autoplay->OnLevel = [loseFirst = options.LoseFirst](const game::AutoPlayLevel& r) {
            PrintLevel(r, loseFirst);
        };
        autoplay->AcceptAds = options.AcceptAds;
        autoplay->AnswerScreens = game::AnswerLevelEndScreens;
        autoplay->AnswerPlay = game::AnswerPlayScreens;
        autoplay->EndedAtHome = game::LevelEndedAtHome;
        autoplay->Clumsy = options.Clumsy;
    }
    runtime.BeforeInput = [&](engine::input::InputQueue& queue) {
        // Only once the play scene is built: Instance() on the loading screen would make a stray
        // finger and board that the game then keeps using, and no tap would reach a line again.
        queue.Each<engine::input::WheelEvent>([&play](const auto& wheel) {
            if (play.Finger) play.Finger->OnWheel(wheel.delta);
        });
        if (autoplay) {
            autoplay->BeforeInput(queue);
            if (autoplay->Done()) queue.quitRequested = true;
        }
    };
    if (autoplay && options.NoDraw) runtime.ShouldDraw = [&] { return autoplay->WantsSample(); };

    if (straightToPlay) play.Manager->NextLevel();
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
            if (gameRequested) {
                gameRequested = false;
                scene.Destroy(loading);
                loading = nullptr;
                buildGame();
            }
            if (options.AfterStep) options.AfterStep();
        },
        [&] { return runtime.NextWake(); });
    // The end of a recording or replay, before the scene goes.
    if (options.Session)
        if (int code = options.Session->Finish(window.LastList()); code != 0 && result == 0) result = code;
    game::LoginUI::SetSceneLoader(nullptr);
    game::DebugNode::SetConsoleOpener(nullptr);
    if (autoplay && autoplay->Error()) {
        std::fprintf(stderr, "clearway: autoplay failed: %s\n", autoplay->Error()->c_str());
        result = 1;
    }
    scene.Clear();
    game::PlayHud::Reset();
    game::JsbScriptSDK::SetResultHandler(nullptr);
    return result;
}

}  // namespace app
#endif
