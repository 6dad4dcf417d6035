#include "app/PlayRun.h"

#include "app/ConsoleLink.h"

#ifdef CLEARWAY_HAVE_SDL

#include <chrono>
#include <cstdio>
#include <string>

#include "app/PlayShell.h"
#include "app/Runtime.h"
#include "engine/scene/Scene.h"
#include "game/audio/AudioSource.h"
#include "game/audio/AudioTools.h"
#include "game/economy/GameData.h"
#include "game/hud/PlayHudScene.h"
#include "game/play/ArrowGameManager.h"
#include "game/play/AutoPlayer.h"
#include "game/play/FingerManager.h"
#include "game/play/PlayHud.h"
#include "game/play/PlayScene.h"
#include "game/screens/AdOverlayNode.h"
#include "game/sdk/AndroidToUnity.h"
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
    std::printf(
        "{\"level\": %d, \"lines\": %d, \"taps\": %d, \"hearts_left\": %d, \"seconds\": %.3f, \"build_ms\": "
        "%.3f, "
        "\"worst_frame_ms\": %.3f}\n",
        r.Level, r.Lines, r.Taps, r.HeartsLeft, r.Seconds, r.BuildMs, r.WorstFrameMs);
    std::fflush(stdout);
}
}  // namespace

int RunPlay(platform::sdl::App& window, const PlayRunOptions& options) {
    Runtime runtime;
    LinkConsole(window.Console(), runtime);
    runtime.ClearColor = game::kPlayBackground;
    PlayShell shell;
    game::PlayHud::SetShell(&shell);
    // As the home screen will: start the SDK, then take the player's profile.
    TarvoSDK::VynSDK::Init(
        TarvoSDK::VynSDKConfig{}, [] { game::GameData::SetData(); }, [](int, const std::string&) {});
    engine::Scene& scene = engine::Scene::Main();
    game::PlayScene play = game::BuildPlayScene(scene);
    game::PlayHudScene hud = game::BuildPlayHud(scene);
    // The host's direct messages, the music source and, above everything, the ad stand-in.
    scene.Create(std::string(game::AndroidToUnity::ObjectName))->AddComponent<game::AndroidToUnity>();
    scene.Create(game::AudioTools::MusicObjectName)->AddComponent<game::AudioSource>();
    game::AdOverlayNode::Create(hud.Canvas);
    game::AudioTools::LoadBackgroundMusic();
    if (game::GameData::Get().GameBgOn.Value()) game::AudioTools::PlayBackgroundMusic();
    if (options.Level > 0) game::GameData::Get().PassCount = options.Level;

    std::unique_ptr<game::AutoPlayer> autoplay;
    if (options.Autoplay > 0) {
        autoplay = std::make_unique<game::AutoPlayer>(options.Autoplay);
        autoplay->SetLoseFirst(options.LoseFirst);
        autoplay->OnLevel = [loseFirst = options.LoseFirst](const game::AutoPlayLevel& r) {
            PrintLevel(r, loseFirst);
        };
    }
    runtime.BeforeInput = [&](engine::input::InputQueue& queue) {
        queue.Each<engine::input::WheelEvent>(
            [](const auto& wheel) { game::FingerManager::Instance()->OnWheel(wheel.delta); });
        if (autoplay) {
            autoplay->BeforeInput(queue);
            if (autoplay->Done()) queue.quitRequested = true;
        }
    };
    if (autoplay && options.NoDraw) runtime.ShouldDraw = [&] { return autoplay->WantsSample(); };

    play.Manager->NextLevel();
    using Clock = std::chrono::steady_clock;
    Clock::time_point last{};
    int result = window.Run([&](double dt, engine::input::InputQueue& input, engine::render::DrawList& list) {
        const Clock::time_point now = Clock::now();
        // A frame's cost: this step plus drawing the previous one.
        if (autoplay && last != Clock::time_point{})
            autoplay->AfterFrame(std::chrono::duration<double, std::milli>(now - last).count());
        last = now;
        runtime.Frame(dt, input, list);
    });
    if (autoplay && autoplay->Error()) {
        std::fprintf(stderr, "clearway: autoplay failed: %s\n", autoplay->Error()->c_str());
        result = 1;
    }
    scene.Clear();
    game::PlayHud::Reset();
    return result;
}

}  // namespace app
#endif
