#include "app/GameSetup.h"

#include <cstdio>

#include "app/SaveFailedTip.h"
#include "engine/core/Clock.h"
#include "engine/core/Timers.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Builder.h"
#include "game/ads/AndroidToUnity.h"
#include "game/ads/JsbScriptSDK.h"
#include "game/audio/AudioSource.h"
#include "game/audio/AudioTools.h"
#include "game/economy/GameData.h"
#include "game/play/ArrowGameManager.h"
#include "game/play/PlayHud.h"
#include "game/scenes/PlayHudScene.h"
#include "game/scenes/UnfinishedRewards.h"
#include "game/screens/AdOverlayNode.h"
#include "game/screens/HomeScreens.h"
#include "game/screens/LevelEndAnswers.h"
#include "game/screens/LoginUI.h"
#include "game/sdk/host/VynDesktopHost.h"
#include "game/sdk/services/VynUserProfileSource.h"
#include "game/ui/NodeManager.h"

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

std::shared_ptr<TarvoSDK::IVynHost> MakeDesktopHost(const HostOptions& o) {
    // While its ad "plays", the overlay stands in for it; the back key there leaves the ad.
    auto self = std::make_shared<std::weak_ptr<TarvoSDK::VynDesktopHost>>();
    auto host = std::make_shared<TarvoSDK::VynDesktopHost>(TarvoSDK::VynDesktopHost::Options{
        o.DataDir, o.Language, o.Country, 10ull * 1024 * 1024, &engine::Timers::Main(),
        &engine::Clock::Main(), o.FailAds, [self](const std::string& placement, double seconds) {
            if (auto* overlay = game::NodeManager::FindUI<game::AdOverlayNode>())
                overlay->ShowAd(placement, seconds, [self] {
                    if (auto h = self->lock()) h->SkipAd();
                });
        }});
    *self = host;
    return host;
}

ProfileLink::ProfileLink() : _source(std::make_unique<TarvoSDK::VynUserProfileSource>()) {
    game::GameData::SetProfileSource(_source.get());
}

ProfileLink::~ProfileLink() {
    game::GameData::SetProfileSource(nullptr);
}

GameSetup::GameSetup(engine::Scene& scene, const Options& options)
    : _scene(scene), _straightToPlay(options.StraightToPlay) {
    // A level asked for by number (or a soak) goes straight into play; otherwise the loading
    // screen comes first and asks for the game scene, which opens on the home screen.
    if (_straightToPlay) {
        BuildGame();
        if (options.Level > 0) game::GameData::Get().PassCount = options.Level;
        if (options.Challenge) {
            game::ChallengeSelection::Select(*options.Challenge);
            game::ArrowGameManager::IsChallenge = true;
        }
    } else {
        // Above the game's canvases: it stays over the home screen until the profile is read.
        _loading = engine::ui::Build(scene, engine::ui::Box("LoadingCanvas").Canvas(50));
        game::LoginUI::Create(_loading);
        game::LoginUI::SetSceneLoader([this](std::string_view name) {
            if (name == game::LoginUI::GameSceneName) _gameRequested = true;
        });
    }
}

GameSetup::~GameSetup() {
    game::LoginUI::SetSceneLoader(nullptr);
    StopShowingSaveFailures();
    _scene.Clear();
    game::PlayHud::Reset();
    game::JsbScriptSDK::SetResultHandler(nullptr);
}

void GameSetup::BuildGame() {
    _play = game::BuildPlayScene(_scene);
    game::BuildPlayHud(_scene);
    // The host's direct messages, the music source and, above everything, the ad stand-in.
    _scene.Create(std::string(game::AndroidToUnity::ObjectName))->AddComponent<game::AndroidToUnity>();
    _scene.Create(game::AudioTools::MusicObjectName)->AddComponent<game::AudioSource>();
    // The home screen starts the SDK, also when it stays hidden.
    game::BuildHomeScreens(_scene, !_straightToPlay);
    game::AdOverlayNode::Create(engine::ui::Build(_scene, engine::ui::Box("AdCanvas").Canvas(40)));
    // What an earlier run owed the player is paid before anything else shows.
    game::ResumeUnfinishedRewards();
    ShowSaveFailuresToThePlayer(_scene);
}

void GameSetup::StartLevel() {
    if (_straightToPlay) _play.Manager->NextLevel();
}

void GameSetup::AfterFrame() {
    // The game scene is built under the loading screen; the loading screen goes once the profile
    // has set the language the home screen is written in.
    if (_gameRequested) {
        _gameRequested = false;
        BuildGame();
    }
    if (_loading && game::GameData::DataSet()) {
        _scene.Destroy(_loading);
        _loading = nullptr;
    }
}

std::unique_ptr<game::AutoPlayer> MakeAutoPlayer(int levels, bool loseFirst, bool acceptAds, bool clumsy) {
    auto autoplay = std::make_unique<game::AutoPlayer>(levels);
    autoplay->SetLoseFirst(loseFirst);
    autoplay->OnLevel = [loseFirst](const game::AutoPlayLevel& r) { PrintLevel(r, loseFirst); };
    autoplay->AcceptAds = acceptAds;
    autoplay->AnswerScreens = game::AnswerLevelEndScreens;
    autoplay->AnswerPlay = game::AnswerPlayScreens;
    autoplay->EndedAtHome = game::LevelEndedAtHome;
    autoplay->Clumsy = clumsy;
    return autoplay;
}

}  // namespace app
