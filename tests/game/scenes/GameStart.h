#pragma once
// The game as the desktop starts it, headless: the desktop host answers the SDK (with the
// profile's language and country), the loading screen or a level asked for by number, and every
// text drawn in each frame collected from the real draw list.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/PlayShell.h"
#include "app/TextReport.h"
#include "engine/input/InputEvents.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Builder.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RenderCollector.h"
#include "game/ads/AndroidToUnity.h"
#include "game/audio/AudioSource.h"
#include "game/economy/GameData.h"
#include "game/economy/Wallet.h"
#include "game/levels/ChallengeDate.h"
#include "game/play/ArrowGameManager.h"
#include "game/play/AutoPlayer.h"
#include "game/play/FingerManager.h"
#include "game/play/LineGeneratorScene.h"
#include "game/play/PlayHud.h"
#include "game/play/PlayScene.h"
#include "game/scenes/PlayHudScene.h"
#include "game/screens/AdOverlayNode.h"
#include "game/screens/ChallengePage.h"
#include "game/screens/HomeScreens.h"
#include "game/screens/LevelEndAnswers.h"
#include "game/screens/LoginUI.h"
#include "game/screens/MainNode.h"
#include "game/screens/ShowMoneyNode.h"
#include "game/sdk/core/VynBridge.h"
#include "game/sdk/core/VynEditorMock.h"
#include "game/sdk/core/VynMessageRouter.h"
#include "game/sdk/core/VynSDK.h"
#include "game/sdk/host/VynDesktopHost.h"
#include "game/sdk/services/VynUserProfileSource.h"
#include "tests/game/screens/ScreenFixture.h"
#include "tests/support/GameSession.h"

namespace gamestart {

enum class Path { Loading, Level, Challenge, SecondStart };

inline const char* PathName(Path p) {
    switch (p) {
        case Path::Loading:
            return "loading";
        case Path::Level:
            return "--level";
        case Path::Challenge:
            return "--challenge";
        case Path::SecondStart:
            return "second start";
    }
    return "?";
}

class GameStart : public testsupport::GameSession {
protected:
    void SetUp() override {
        GameSession::SetUp();
        game::challenge::SetToday(
            game::Date{std::chrono::year{2026}, std::chrono::March, std::chrono::day{12}});
        rig.engine.Hook.Render = [this] { Collect(); };
        game::GameData::SetProfileSource(&profileSource);
    }
    void TearDown() override {
        rig.engine.Hook.Render = nullptr;
        GameSession::TearDown();
    }

    // The player's profile as the desktop host reports it (--language, --country).
    void Host(const std::string& language, const std::string& country) {
        TarvoSDK::VynDesktopHost::Options options;
        options.Language = hostLanguage = language;
        options.Country = hostCountry = country;
        options.Timers = &rig.timers;
        options.OnAdStarted = [](const std::string& placement, double seconds) {
            if (auto* overlay = game::NodeManager::FindUI<game::AdOverlayNode>())
                overlay->ShowAd(placement, seconds);
        };
        TarvoSDK::VynBridge::SetHost(std::make_shared<TarvoSDK::VynDesktopHost>(options));
        TarvoSDK::VynEditorMock::SetTimers(&rig.timers);
    }

    // The game scene as the front end builds it; the home screen opens on the loading path only.
    void BuildGame(bool openHome) {
        play = game::BuildPlayScene(scene());
        play.Camera->SetPixelSize(1080, 1920);
        hud = game::BuildPlayHud(scene());
        scene().Create(std::string(game::AndroidToUnity::ObjectName))->AddComponent<game::AndroidToUnity>();
        scene().Create(game::AudioTools::MusicObjectName)->AddComponent<game::AudioSource>();
        home = game::BuildHomeScreens(scene(), openHome);
        game::AdOverlayNode::Create(engine::ui::Build(scene(), engine::ui::Box("AdCanvas").Canvas(40)));
    }

    // Starts as the command line asks: the loading screen, `--level 3` or `--challenge`; or a
    // second start through the loading screen, after a first one played level 1 and saved.
    void Start(Path path) {
        if (path == Path::SecondStart) {
            Start(Path::Loading);
            if (HasFatalFailure()) return;
            ASSERT_TRUE(home->IsOpen());
            const int before = game::GameData::Get().PassCount.Value();
            Tap(home->startGameBtn->Owner());
            Autoplay();
            if (HasFatalFailure()) return;
            const int played = game::GameData::Get().PassCount.Value();
            ASSERT_GT(played, before);
            StartAgain();
            ASSERT_EQ(game::GameData::Get().PassCount.Value(), played)
                << "the first start's progress was kept";
            Start(Path::Loading);
            return;
        }
        if (path == Path::Loading) {
            // As the front end does: the game is built under the loading screen, which goes
            // once the profile has been read.
            engine::GameObject* loading =
                engine::ui::Build(scene(), engine::ui::Box("LoadingCanvas").Canvas(50));
            game::LoginUI::Create(loading);
            bool requested = false;
            game::LoginUI::SetSceneLoader([&](std::string_view name) { requested = name == "Game"; });
            ASSERT_TRUE(FramesUntil(600, [&] { return requested; }));
            game::LoginUI::SetSceneLoader(nullptr);
            BuildGame(true);
            builtBeforeProfile = !game::GameData::DataSet();
            engine::Handle<engine::GameObject> cover(loading);
            ASSERT_TRUE(FramesUntil(120, [] { return game::GameData::DataSet(); }));
            if (engine::GameObject* o = cover.Get()) scene().Destroy(o);
            return;
        }
        BuildGame(false);
        builtBeforeProfile = !game::GameData::DataSet();
        if (path == Path::Level) game::GameData::Get().PassCount = 3;
        if (path == Path::Challenge) {
            game::ChallengeSelection::Select(game::challenge::Today());
            game::ArrowGameManager::IsChallenge = true;
        }
        play.Manager->NextLevel();
    }

    // As after quitting and starting the game again on the same data folder: the scene and every
    // static go, the store is reopened, and what was drawn before is forgotten.
    void StartAgain() {
        rig.scene.Clear();
        game::ResetProcessState();
        TarvoSDK::VynBridge::Reset();
        Restart();
        shellInUse = game::PlayHud::UseShell(&shell);
        game::GameData::Get().PrintLog = true;
        game::GameData::SetProfileSource(&profileSource);
        game::StringKey::Reload();
        Host(hostLanguage, hostCountry);
        seen.clear();
    }

    // Every text drawn this frame with some alpha inside the window, as drawn (tags removed).
    std::vector<std::string> Drawn() {
        engine::render::DrawList list;
        list.Width = 1080;
        list.Height = 1920;
        collector.Collect(scene(), list);
        std::vector<std::string> out;
        for (const engine::render::Item& item : list.Items()) {
            if (item.kind != engine::render::Kind::Text) continue;
            const engine::render::TextCmd& c = list.Text(item.index);
            const auto runs = list.Runs(c.runs);
            bool visible = false;
            for (const auto& run : runs) visible = visible || run.color.a > 0;
            const engine::Rect& b = c.box;
            if (!visible || b.x >= 1080 || b.y >= 1920 || b.x + b.w <= 0 || b.y + b.h <= 0) continue;
            if (std::string text = list.PlainText(c); !text.empty() && !app::IsIconGlyphs(text))
                out.push_back(std::move(text));
        }
        return out;
    }
    // From the frame the profile has been read on, each text drawn and the frame it was first seen.
    void Collect() {
        if (!collecting || !game::GameData::DataSet()) return;
        const std::string frame = std::to_string(rig.clock.FrameCount());
        for (std::string& t : Drawn()) seen.emplace(std::move(t), frame);
    }
    // The texts `allowed` refuses, each with the frame it was first drawn on.
    std::string Offending(const std::function<bool(const std::string&)>& allowed) const {
        std::string out;
        for (const auto& [text, frame] : seen)
            if (!allowed(text)) out += "  \"" + text + "\" (frame " + frame + ")\n";
        return out;
    }

    TarvoSDK::VynUserProfileSource profileSource;
    engine::render::RenderCollector collector;
    game::PlayScene play;
    game::PlayHudScene hud;
    game::MainNode* home = nullptr;
    bool collecting = true;
    bool builtBeforeProfile = false;  // the screens existed before the profile was read
    std::map<std::string, std::string> seen;
    std::string hostLanguage, hostCountry;
};

}  // namespace gamestart
