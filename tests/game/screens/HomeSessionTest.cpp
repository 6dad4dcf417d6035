#include <gtest/gtest.h>

#include "game/audio/AudioSource.h"

#include <fstream>
#include <memory>

#include "app/PlayShell.h"
#include "engine/input/InputEvents.h"
#include "engine/ui/Builder.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Toggle.h"
#include "game/economy/GameData.h"
#include "game/hud/PlayHudScene.h"
#include "game/play/ArrowGameManager.h"
#include "game/play/AutoPlayer.h"
#include "game/play/FingerManager.h"
#include "game/play/LineGeneratorScene.h"
#include "game/play/PlayHud.h"
#include "game/play/PlayScene.h"
#include "game/screens/HomeScreens.h"
#include "game/screens/LevelEndAnswers.h"
#include "game/screens/LoginUI.h"
#include "game/screens/MainNode.h"
#include "game/screens/SettingPage.h"
#include "game/sdk/core/VynEditorMock.h"
#include "game/sdk/core/VynMessageRouter.h"
#include "game/sdk/core/VynSDK.h"
#include "tests/game/screens/ScreenFixture.h"

namespace {

using engine::GameObject;
using engine::input::PointerPhase;
using game::ArrowGameManager;
using game::GameData;
using game::MainNode;

// A player's session on the real screens, headless: every step is a pointer or a key.
class HomeSession : public screentest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        std::filesystem::copy(std::filesystem::path(CLEARWAY_SOURCE_ASSETS) / "Configs", assets / "Configs",
                              std::filesystem::copy_options::recursive);
        std::ofstream(assets / "Audio" / "BGM.wav") << "RIFF";
        ResetStatics();
        TarvoSDK::VynEditorMock::SetTimers(&rig.timers);
        GameData::Get().IsTest = true;  // the SDK on its mock, ads answered by SkipAd
        rig.engine.Hook.Input = [this] {
            TarvoSDK::VynMessageRouter::Pump();
            if (autoplay) autoplay->BeforeInput(queue);
            events.SetWindowSize(1080, 1920);
            events.Process(queue);
            queue.Clear();
        };
        events.Back().SetQuit([this] { ++quits; });
        game::PlayHud::SetShell(&shell);
        // The music source the scene carries.
        scene().Create(game::AudioTools::MusicObjectName)->AddComponent<game::AudioSource>();
    }
    void TearDown() override {
        game::LoginUI::SetSceneLoader(nullptr);
        rig.scene.Clear();
        ResetStatics();
        TarvoSDK::VynEditorMock::SetTimers(nullptr);
        ScreenTest::TearDown();
    }
    static void ResetStatics() {
        TarvoSDK::VynSDK::Reset();
        MainNode::ResetStatics();
        ArrowGameManager::ResetStatics();
        game::FingerManager::ResetStatics();
        game::LineGeneratorScene::ResetStatics();
        game::PlayHud::Reset();
    }
    void Tap(GameObject* o) {
        ASSERT_NE(o, nullptr);
        ASSERT_TRUE(o->ActiveInHierarchy()) << o->Name();
        engine::Rect r = o->GetComponent<engine::ui::RectTransform>()->ScreenRect();
        engine::Vec2 at{r.x + r.w / 2, r.y + r.h / 2};
        queue.Push(engine::input::PointerEvent{0, PointerPhase::Down, at});
        queue.Push(engine::input::PointerEvent{0, PointerPhase::Up, at});
        Frames(1);
    }
    void Back() {
        queue.Push(engine::input::KeyEvent{engine::input::Key::Escape, 0, true});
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

    engine::ui::EventSystem events{rig.scene};
    engine::input::InputQueue queue;
    std::unique_ptr<game::AutoPlayer> autoplay;
    app::PlayShell shell;  // screens opened through the registry, as in the game
    int quits = 0;
};

TEST_F(HomeSession, LoadingHomeStartWinBackHomeAndSettings) {
    // Loading: the flag rides until the game scene is asked for, which replaces it.
    GameObject* loading = engine::ui::Build(scene(), engine::ui::Box("LoadingCanvas").Canvas(0));
    game::LoginUI::Create(loading);
    bool requested = false;
    game::LoginUI::SetSceneLoader([&](std::string_view name) { requested = name == "Game"; });
    ASSERT_TRUE(FramesUntil(400, [&] { return requested; }));
    scene().Destroy(loading);
    game::PlayScene play = game::BuildPlayScene(scene());
    play.Camera->SetPixelSize(1080, 1920);
    game::BuildPlayHud(scene());
    MainNode* home = game::BuildHomeScreens(scene(), true);
    Run(1.0);
    ASSERT_TRUE(home->IsOpen());
    EXPECT_EQ(home->levelTxt->text, "Level 1");

    // Start: the home screen closes and the level is played by taps until it is won.
    Tap(home->startGameBtn->Owner());
    EXPECT_FALSE(home->IsOpen());
    autoplay = std::make_unique<game::AutoPlayer>(1);
    autoplay->AnswerScreens = game::AnswerLevelEndScreens;
    autoplay->AnswerPlay = game::AnswerPlayScreens;
    ASSERT_TRUE(FramesUntil(60 * 120, [&] { return autoplay->Done(); }));
    ASSERT_FALSE(autoplay->Error().has_value()) << *autoplay->Error();
    autoplay.reset();
    ASSERT_TRUE(FramesUntil(60 * 5, [&] { return GameData::Get().PassCount == 2; }));

    // Back: with no pop-up open the key goes home, which stops the level.
    Run(0.5);
    Back();
    ASSERT_TRUE(home->IsOpen());
    EXPECT_EQ(home->levelTxt->text, "Level 2");
    EXPECT_EQ(quits, 0);

    // Settings: the switches apply at once.
    Tap(home->buttons[MainNode::SettingTab]->Owner());
    Run(0.5);
    auto* page = game::NodeManager::GetUI<game::SettingPage>();
    ASSERT_NE(page, nullptr);
    Tap(page->controls.music->Owner());
    Tap(page->controls.vibrate->Owner());
    EXPECT_FALSE(GameData::Get().GameBgOn);
    EXPECT_FALSE(GameData::Get().VibrateOn);
    EXPECT_TRUE(GameData::Get().GameMusicOn);
    EXPECT_EQ(audio.music.back(), "stop");

    // From home the key leaves the game.
    Back();
    EXPECT_EQ(quits, 1);
}

}  // namespace
