#pragma once
// The game's real screens on the screen fixture, headless, the way a session starts them: the
// level files and a stand-in music file in the assets, the SDK's messages pumped and the input
// sent through the event system every frame, screens opened through the desktop shell, and every
// case from a fresh process's state.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "app/PlayShell.h"
#include "engine/input/InputEvents.h"
#include "engine/ui/EventSystem.h"
#include "game/audio/AudioSource.h"
#include "game/audio/AudioTools.h"
#include "game/economy/GameData.h"
#include "game/levels/ChallengeDate.h"
#include "game/play/AutoPlayer.h"
#include "game/play/PlayHud.h"
#include "game/scenes/ProcessState.h"
#include "game/screens/LevelEndAnswers.h"
#include "game/screens/LoginUI.h"
#include "game/sdk/core/VynBridge.h"
#include "game/sdk/core/VynEditorMock.h"
#include "game/sdk/core/VynMessageRouter.h"
#include "tests/game/screens/ScreenFixture.h"

namespace testsupport {

class GameSession : public screentest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        std::filesystem::copy(std::filesystem::path(CLEARWAY_SOURCE_ASSETS) / "Configs", assets / "Configs",
                              std::filesystem::copy_options::recursive);
        std::ofstream(assets / "Audio" / "BGM.wav") << "RIFF";
        game::ResetProcessState();
        rig.engine.Hook.Input = [this] {
            TarvoSDK::VynMessageRouter::Pump();
            if (autoplay) autoplay->BeforeInput(queue);
            events.SetWindowSize(1080, 1920);
            BeforeEvents(queue);
            events.Process(queue);
            queue.Clear();
        };
        shellInUse = game::PlayHud::UseShell(&shell);
    }
    void TearDown() override {
        game::LoginUI::SetSceneLoader(nullptr);
        rig.scene.Clear();
        game::ResetProcessState();
        TarvoSDK::VynBridge::Reset();
        TarvoSDK::VynEditorMock::SetTimers(nullptr);
        game::challenge::SetToday(std::nullopt);
        ScreenTest::TearDown();
    }
    // Each frame's input, before the event system takes it.
    virtual void BeforeEvents(const engine::input::InputQueue&) {}

    // The SDK on its mock in test mode, answering on the fixture's timers (ads by SkipAd).
    void OnTheMock() {
        TarvoSDK::VynEditorMock::SetTimers(&rig.timers);
        game::GameData::Get().IsTest = true;
    }
    // The music source the game scene carries.
    void AddMusicSource() {
        scene().Create(game::AudioTools::MusicObjectName)->AddComponent<game::AudioSource>();
    }

    void Tap(engine::GameObject* o) {
        ASSERT_NE(o, nullptr);
        ASSERT_TRUE(o->ActiveInHierarchy()) << o->Name();
        engine::Rect r = o->GetComponent<engine::ui::RectTransform>()->ScreenRect();
        engine::Vec2 at{r.x + r.w / 2, r.y + r.h / 2};
        queue.Push(engine::input::PointerEvent{0, engine::input::PointerPhase::Down, at});
        queue.Push(engine::input::PointerEvent{0, engine::input::PointerPhase::Up, at});
        Frames(1);
    }
    template <class F>
    bool FramesUntil(int limit, F done) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    // Autoplay wins the level under way (and `levels` - 1 more), answering the screens around it;
    // with `loseFirst` it loses each one once first.
    void Autoplay(int levels = 1, bool loseFirst = false) {
        autoplay = std::make_unique<game::AutoPlayer>(levels);
        autoplay->SetLoseFirst(loseFirst);
        autoplay->AnswerScreens = game::AnswerLevelEndScreens;
        autoplay->AnswerPlay = game::AnswerPlayScreens;
        autoplay->EndedAtHome = game::LevelEndedAtHome;
        ASSERT_TRUE(FramesUntil(60 * 120, [&] { return autoplay->Done(); }));
        ASSERT_FALSE(autoplay->Error().has_value()) << *autoplay->Error();
        autoplay.reset();
    }

    engine::ui::EventSystem events{rig.scene};
    engine::input::InputQueue queue;
    std::unique_ptr<game::AutoPlayer> autoplay;
    app::PlayShell shell;  // screens opened through the registry, as in the game
    game::HudRegistration<game::IPlayShell> shellInUse;
};

}  // namespace testsupport
