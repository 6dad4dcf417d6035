#include <gtest/gtest.h>

#include "game/audio/AudioSource.h"

#include <fstream>
#include <memory>

#include "app/PlayShell.h"
#include "engine/core/Random.h"
#include "engine/input/InputEvents.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/ui/Builder.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Toggle.h"
#include "game/economy/GameData.h"
#include "game/hud/ClickMaskNode.h"
#include "game/hud/HeadBar.h"
#include "game/levels/ChallengeDate.h"
#include "game/play/ArrowGameManager.h"
#include "game/play/AutoPlayer.h"
#include "game/play/FingerManager.h"
#include "game/play/LineController.h"
#include "game/play/LineGeneratorScene.h"
#include "game/play/PlayHud.h"
#include "game/play/PlayScene.h"
#include "game/scenes/PlayHudScene.h"
#include "game/scenes/ProcessState.h"
#include "game/screens/CalendarDayCell.h"
#include "game/screens/ChallengePage.h"
#include "game/screens/HomeScreens.h"
#include "game/screens/LevelEndAnswers.h"
#include "game/screens/LoginUI.h"
#include "game/screens/MainNode.h"
#include "game/screens/SettingPage.h"
#include "game/screens/ShowMoneyNode.h"
#include "game/screens/SpinNode.h"
#include "game/screens/ThemeItem.h"
#include "game/screens/ThemeNode.h"
#include "game/sdk/core/VynEditorMock.h"
#include "game/sdk/core/VynMessageRouter.h"
#include "game/sdk/core/VynSDK.h"
#include "tests/game/screens/ScreenFixture.h"
#include "tests/support/GameSession.h"

namespace {

using engine::GameObject;
using engine::input::PointerPhase;
using game::ArrowGameManager;
using game::GameData;
using game::MainNode;

// A player's session on the real screens, headless: every step is a pointer or a key.
class HomeSession : public testsupport::GameSession {
protected:
    void SetUp() override {
        GameSession::SetUp();
        OnTheMock();
        events.Back().SetQuit([this] { ++quits; });
        AddMusicSource();
    }
    void Back() {
        queue.Push(engine::input::KeyEvent{engine::input::Key::Escape, 0, true});
        Frames(1);
    }
    // A seed of the shared platform stream whose next draw is a cash slot of the wheel.
    static int SeedForCash(const game::SpinNode& spin) {
        for (int seed = 1; seed < 1000; ++seed) {
            engine::Random r(seed);
            if (spin.CountList()[static_cast<size_t>(r.Range(0, 100))] % 2 == 0) return seed;
        }
        return 0;
    }

    int quits = 0;
};

TEST_F(HomeSession, LoadingHomeStartWinSpinThemeSettingsAndADailyChallenge) {
    const game::Date today{std::chrono::year{2026}, std::chrono::March, std::chrono::day{12}};
    game::challenge::SetToday(today);
    // Loading: the flag rides until the game scene is asked for, which replaces it.
    GameObject* loading = engine::ui::Build(scene(), engine::ui::Box("LoadingCanvas").Canvas(0));
    game::LoginUI::Create(loading);
    bool requested = false;
    game::LoginUI::SetSceneLoader([&](std::string_view name) { requested = name == "Game"; });
    ASSERT_TRUE(FramesUntil(400, [&] { return requested; }));
    scene().Destroy(loading);
    game::PlayScene play = game::BuildPlayScene(scene());
    play.Camera->SetPixelSize(1080, 1920);
    const game::PlayHudScene hud = game::BuildPlayHud(scene());
    MainNode* home = game::BuildHomeScreens(scene(), true);
    Run(1.0);
    ASSERT_TRUE(home->IsOpen());
    EXPECT_EQ(home->levelTxt->text, "Level 1");

    // Start: the home screen closes and the level is played by taps until it is won; the
    // rewards lead on to the next level.
    Tap(home->startGameBtn->Owner());
    EXPECT_FALSE(home->IsOpen());
    Autoplay(1);
    ASSERT_TRUE(FramesUntil(60 * 5, [&] { return GameData::Get().PassCount == 2; }));

    // Spin: level 2 opens with the wheel's guide; its target opens the wheel, whose cash prize
    // is shown by the money screen and reaches the balance once, with the coins.
    auto* guide = game::NodeManager::GetUI<game::ClickMaskNode>();
    ASSERT_TRUE(FramesUntil(60 * 5, [&] { return guide->IsShow(); }));
    Run(0.5);
    Tap(guide->Target()->Owner());
    auto* spin = game::NodeManager::GetUI<game::SpinNode>();
    ASSERT_TRUE(FramesUntil(60, [&] { return spin->IsShow(); }));
    Run(0.5);
    engine::Random::Platform().Seed(SeedForCash(*spin));
    const float balance = GameData::Get().CashCount.Value();
    Tap(spin->spinBtn->Owner());
    auto* money = game::NodeManager::GetUI<game::ShowMoneyNode>();
    ASSERT_TRUE(FramesUntil(60 * 6, [&] { return money->IsShow(); }));
    EXPECT_FALSE(spin->IsShow());
    const long long prize = money->ShownAmount();
    ASSERT_GT(prize, 0);
    EXPECT_FLOAT_EQ(GameData::Get().CashCount.Value(), balance + static_cast<float>(prize));
    Run(6.0);
    EXPECT_FLOAT_EQ(GameData::Get().CashCount.Value(), balance + static_cast<float>(prize)) << "once";

    // Theme: a locked colour unlocks for an ad, a second tap wears it, the board takes it at once.
    Tap(hud.Head->themeBtn->Owner());
    auto* theme = game::NodeManager::GetUI<game::ThemeNode>();
    ASSERT_TRUE(FramesUntil(60, [&] { return theme->IsShow(); }));
    Run(0.5);
    game::ThemeItem* item = theme->Item(3);
    ASSERT_TRUE(item->IsLocked());
    Tap(item->Owner());
    ASSERT_TRUE(FramesUntil(60 * 5, [&] { return !item->IsLocked(); }));
    Run(0.5);
    Tap(item->Owner());
    EXPECT_TRUE(item->IsSelected());
    int recoloured = 0;
    for (const auto& [id, cells] : ArrowGameManager::Instance()->Lines())
        if (game::LineController* line = ArrowGameManager::Instance()->GetLine(id);
            line && !line->IsSpecialLine() && !line->IsColorLine()) {
            EXPECT_EQ(line->ArrowSprite()->color, game::ThemeNode::GetColor(3)) << id;
            ++recoloured;
        }
    EXPECT_GT(recoloured, 0);
    Tap(theme->closeBtn->Owner());
    Run(0.5);

    // Back: with no pop-up open the key goes home, which stops the level. The player has come
    // far enough for the calendar by now.
    GameData::Get().PassCount = MainNode::TargetLv;
    Back();
    ASSERT_TRUE(home->IsOpen());
    EXPECT_EQ(home->levelTxt->text, "Level 20");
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

    // A challenge day from the calendar: today's is free; the win comes back to the calendar,
    // with the day done and the level counted.
    Tap(home->buttons[MainNode::ChallengeTab]->Owner());
    Run(0.5);
    auto* calendar = game::NodeManager::GetUI<game::ChallengePage>();
    ASSERT_NE(calendar, nullptr);
    ASSERT_EQ(game::ChallengeSelection::Selected(), today);
    Tap(calendar->playGameBtn->Owner());
    EXPECT_FALSE(home->IsOpen());
    EXPECT_TRUE(ArrowGameManager::IsChallenge);
    Autoplay(1);
    ASSERT_TRUE(FramesUntil(60, [&] { return home->IsOpen(); }));
    EXPECT_EQ(home->PageIndex(), MainNode::ChallengeTab);
    EXPECT_TRUE(game::ChallengePage::CheTodayIsPass());
    EXPECT_TRUE(calendar->Cell(calendar->Offset() + 11)->isPassed);
    EXPECT_EQ(GameData::Get().PassCount.Value(), MainNode::TargetLv + 1);

    // From home the key leaves the game.
    Back();
    EXPECT_EQ(quits, 1);
}

}  // namespace
