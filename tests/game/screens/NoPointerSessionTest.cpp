#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "app/PlayShell.h"
#include "engine/input/InputEvents.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "game/audio/AudioSource.h"
#include "game/economy/GameData.h"
#include "game/economy/Wallet.h"
#include "game/hud/HeadBar.h"
#include "game/levels/ChallengeDate.h"
#include "game/play/ArrowGameManager.h"
#include "game/play/BoardFocus.h"
#include "game/play/FingerManager.h"
#include "game/play/LineController.h"
#include "game/play/LineGeneratorScene.h"
#include "game/play/PlayHud.h"
#include "game/play/PlayScene.h"
#include "game/scenes/PlayHudScene.h"
#include "game/screens/CalendarDayCell.h"
#include "game/screens/ChallengePage.h"
#include "game/screens/GameOverNode.h"
#include "game/screens/HomeScreens.h"
#include "game/screens/MainNode.h"
#include "game/screens/SettingNode.h"
#include "game/screens/ShowMoneyNode.h"
#include "game/screens/SpinNode.h"
#include "game/screens/ThemeItem.h"
#include "game/screens/ThemeNode.h"
#include "game/sdk/core/VynEditorMock.h"
#include "game/sdk/core/VynMessageRouter.h"
#include "game/sdk/core/VynSDK.h"
#include "game/ui/KeyNavigator.h"
#include "game/ui/NodeManager.h"
#include "tests/game/screens/ScreenFixture.h"
#include "tests/support/GameSession.h"

namespace {

using engine::input::Key;
using engine::input::PadButton;
using game::ArrowGameManager;
using game::GameData;
using game::MainNode;

enum class Device { Keyboard, Controller };

// The moves a player without a pointer has, on a keyboard or on a controller.
enum class Move { Left, Right, Up, Down, Next, Press, Back };

// A whole session with no pointer event at all: every step is a key, or a controller button.
class NoPointerSession : public testsupport::GameSession, public ::testing::WithParamInterface<Device> {
protected:
    void SetUp() override {
        GameSession::SetUp();
        OnTheMock();
        AddMusicSource();
    }
    void BeforeEvents(const engine::input::InputQueue& in) override {
        for (const auto& e : in.events)
            ASSERT_EQ(std::get_if<engine::input::PointerEvent>(&e), nullptr) << "no pointer in this session";
    }

    void Send(Move m) {
        if (GetParam() == Device::Keyboard) {
            static constexpr Key keys[] = {Key::Left, Key::Right, Key::Up,    Key::Down,
                                           Key::Tab,  Key::Enter, Key::Escape};
            queue.Push(engine::input::KeyEvent{keys[static_cast<int>(m)], 0, true});
            Frames(1);
            queue.Push(engine::input::KeyEvent{keys[static_cast<int>(m)], 0, false});
        } else {
            static constexpr PadButton pads[] = {PadButton::DpadLeft, PadButton::DpadRight, PadButton::DpadUp,
                                                 PadButton::DpadDown, PadButton::Back,      PadButton::A,
                                                 PadButton::B};
            queue.Push(engine::input::PadButtonEvent{pads[static_cast<int>(m)], true});
            Frames(1);
            queue.Push(engine::input::PadButtonEvent{pads[static_cast<int>(m)], false});
        }
        Frames(1);
    }
    game::KeyNavigator& Nav() { return *hud.Keys; }
    engine::ui::Selectable* Focused() { return Nav().Controls().Focused(); }
    // Steps the focus with Tab (Select on the pad) until it is on the control; false when it
    // never gets there.
    bool FocusOn(engine::ui::Selectable* target) {
        for (int i = 0; i < 40; ++i) {
            if (Nav().CurrentMode() != game::KeyNavigator::Mode::Board && Focused() == target) return true;
            Send(Move::Next);
        }
        return false;
    }
    bool Press(engine::ui::Selectable* target) {
        if (!FocusOn(target)) return false;
        Send(Move::Press);
        return true;
    }
    bool Playing() {
        auto* m = ArrowGameManager::Instance();
        return m && !m->gamePause && !m->Lines().empty() && !game::NodeManager::TopScreen();
    }
    engine::Vec2 HeadOf(int id) {
        const engine::Vec3 p = ArrowGameManager::Instance()->GetLine(id)->ArrowWorldPosition();
        return play.Camera->WorldToScreen({p.x, p.y});
    }
    // Walks the ring to a line with the arrows only, the way a player would look for it: up or
    // down to its row, along the row; and if that gets stuck, Right, which visits every head.
    bool WalkTo(int target) {
        game::BoardFocus* focus = play.Finger->Owner()->GetComponent<game::BoardFocus>();
        if (focus->FocusedLine() < 0) Send(Move::Right);
        const float row = focus->RingRadius();
        auto alive = [&] { return ArrowGameManager::Instance()->GetLine(target) != nullptr; };
        for (int i = 0; i < 20 && alive() && focus->FocusedLine() != target && focus->FocusedLine() >= 0;
             ++i) {
            const engine::Vec2 d = HeadOf(target) - HeadOf(focus->FocusedLine());
            if (std::abs(d.y) > row)
                Send(d.y > 0 ? Move::Down : Move::Up);
            else
                Send(d.x > 0 ? Move::Right : Move::Left);
        }
        for (size_t i = 0; i <= Lines().size() && alive() && focus->FocusedLine() != target; ++i) {
            Send(Move::Right);
            fprintf(stderr, "%d(%.0f,%.0f) ", focus->FocusedLine(), HeadOf(focus->FocusedLine()).x,
                    HeadOf(focus->FocusedLine()).y);
        }
        return focus->FocusedLine() == target;
    }
    const std::map<int, std::vector<int>>& Lines() { return ArrowGameManager::Instance()->Lines(); }
    static game::LineController* Line(int id) { return ArrowGameManager::Instance()->GetLine(id); }
    // A line the oracle says can leave now (clear) or cannot, or -1.
    int FindLine(bool clear) {
        const auto& grid = play.Board->Board();
        for (const auto& [id, cells] : Lines())
            if (const auto* line = Line(id); line && !line->IsGenerating() && (grid.CanGo(id) == -1) == clear)
                return id;
        return -1;
    }
    // Clears the board line by line with the arrows and Enter (A).
    void ClearBoard() {
        for (int guard = 0; guard < 400 && !ArrowGameManager::Instance()->Lines().empty(); ++guard) {
            if (!Playing()) {
                Frames(5);
                continue;
            }
            const int id = FindLine(true);
            if (id < 0) {
                Frames(5);
                continue;
            }
            // A line can leave with another (a colour group) while the ring walks to it.
            if (!WalkTo(id) && ArrowGameManager::Instance()->GetLine(id))
                FAIL() << "cannot reach line " << id;
            if (!ArrowGameManager::Instance()->GetLine(id)) continue;
            Send(Move::Press);
            ASSERT_TRUE(FramesUntil(60 * 3, [&] { return !ArrowGameManager::Instance()->GetLine(id); }));
        }
    }
    // The level-end screens answered with the main action until the next level is under way.
    void ThroughLevelEnd(int next) {
        for (int i = 0; i < 40 && !(GameData::Get().PassCount.Value() == next && Playing()); ++i) {
            if (FramesUntil(60 * 3, [&] { return game::NodeManager::TopScreen() != nullptr || Playing(); }) &&
                game::NodeManager::TopScreen()) {
                Run(0.5);
                if (game::NodeManager::TopScreen()) Send(Move::Press);
            }
        }
        ASSERT_EQ(GameData::Get().PassCount.Value(), next);
        ASSERT_TRUE(FramesUntil(60 * 3, [&] { return Playing(); }));
    }

    game::PlayScene play;
    game::PlayHudScene hud;
};

TEST_P(NoPointerSession, LevelsALossAndReviveTheWheelAThemeSettingsAndTheCalendar) {
    const game::Date today{std::chrono::year{2026}, std::chrono::March, std::chrono::day{12}};
    game::challenge::SetToday(today);
    GameData::Get().PassCount = 21;  // the calendar is open from here
    play = game::BuildPlayScene(scene());
    play.Camera->SetPixelSize(1080, 1920);
    hud = game::BuildPlayHud(scene());
    MainNode* home = game::BuildHomeScreens(scene(), true);
    Run(1.0);
    ASSERT_TRUE(home->IsOpen());

    // Home: the focus starts on the start button.
    Send(Move::Down);
    Send(Move::Up);
    ASSERT_EQ(game::NodeManager::TopScreen(), home);
    ASSERT_TRUE(Press(home->startGameBtn.Get()));
    ASSERT_TRUE(FramesUntil(60 * 3, [&] { return Playing(); }));
    EXPECT_FALSE(home->IsOpen());

    // Level 21 won by keys, its level-end screens answered by keys.
    ClearBoard();
    ThroughLevelEnd(22);

    // Level 22: three bumps lose it; the loss screen starts on Continue, which revives.
    for (int bumps = 0; bumps < 3; ++bumps) {
        ASSERT_TRUE(FramesUntil(60 * 2, [&] { return Playing(); }));
        int id = -1;
        for (const auto& [lineId, cells] : Lines())
            if (const auto* line = Line(lineId); line && !line->IsGenerating() && !line->DeductedHeart() &&
                                                 play.Board->Board().CanGo(lineId) != -1)
                id = lineId;
        ASSERT_GE(id, 0);
        ASSERT_TRUE(WalkTo(id));
        Send(Move::Press);
        Run(0.6);
    }
    auto* over = game::NodeManager::GetUI<game::GameOverNode>();
    ASSERT_TRUE(FramesUntil(60 * 3, [&] { return over->IsShow(); }));
    Run(0.5);
    EXPECT_EQ(game::NodeManager::TopScreen(), over);
    EXPECT_EQ(Focused(), over->continueBtn.Get()) << "starts on the main action";
    Send(Move::Press);
    ASSERT_TRUE(FramesUntil(60 * 5, [&] { return !over->IsShow(); }));
    EXPECT_EQ(ArrowGameManager::Instance()->Heart(), game::GameOverNode::ReviveHearts);
    ClearBoard();
    ThroughLevelEnd(23);
    ClearBoard();
    ThroughLevelEnd(24);

    // The wheel, from the head bar reached by Tab: its spin button is where the focus starts.
    auto* spin = game::NodeManager::GetUI<game::SpinNode>();
    ASSERT_TRUE(Press(hud.Head->spinBtn.Get()));
    ASSERT_TRUE(FramesUntil(60, [&] { return spin->IsShow(); }));
    Run(0.5);
    const float balance = GameData::Get().CashCount.Value();
    if (spin->spinBtn->IsInteractable()) {
        EXPECT_EQ(Focused(), spin->spinBtn.Get());
        Send(Move::Press);
        // Whatever it lands on, the screens after it are answered by keys, and the player comes
        // back to the board.
        ASSERT_TRUE(FramesUntil(60 * 8, [&] { return !spin->IsShow(); }));
        for (int i = 0; i < 10 && game::NodeManager::TopScreen(); ++i) {
            Run(1.0);
            if (game::NodeManager::TopScreen()) Send(Move::Press);
        }
        Run(2.0);
        EXPECT_GE(GameData::Get().CashCount.Value(), balance);
    } else {
        Send(Move::Back);
    }
    ASSERT_TRUE(FramesUntil(60 * 3, [&] { return !game::NodeManager::TopScreen(); }));

    // A theme: the pop-up from the head bar; the arrows reach an item, Enter wears (or unlocks
    // by an ad, then wears) it; the back key closes.
    auto* theme = game::NodeManager::GetUI<game::ThemeNode>();
    ASSERT_TRUE(Press(hud.Head->themeBtn.Get()));
    ASSERT_TRUE(FramesUntil(60, [&] { return theme->IsShow(); }));
    Run(0.5);
    game::ThemeItem* item = theme->Item(1);
    engine::ui::Selectable* itemButton = item->Owner()->GetComponent<engine::ui::Selectable>();
    ASSERT_NE(itemButton, nullptr);
    ASSERT_TRUE(FocusOn(itemButton));
    for (int i = 0; i < 3 && !item->IsSelected(); ++i) {
        Send(Move::Press);
        Run(1.0);
    }
    EXPECT_TRUE(item->IsSelected());
    Send(Move::Back);
    ASSERT_TRUE(FramesUntil(60, [&] { return !theme->IsShow(); }));

    // Settings: the switches flip by Enter, the back key closes.
    auto* settings = game::NodeManager::GetUI<game::SettingNode>();
    ASSERT_TRUE(Press(hud.Head->settingBtn.Get()));
    ASSERT_TRUE(FramesUntil(60, [&] { return settings->IsShow(); }));
    Run(0.5);
    const bool music = GameData::Get().GameBgOn;
    ASSERT_TRUE(Press(settings->controls.music.Get()));
    EXPECT_NE(GameData::Get().GameBgOn.Value(), music);
    Send(Move::Back);
    ASSERT_TRUE(FramesUntil(60, [&] { return !settings->IsShow(); }));

    // The calendar: the back key goes home; its tab, a day by the arrows, and play.
    Send(Move::Back);
    ASSERT_TRUE(FramesUntil(60, [&] { return home->IsOpen(); }));
    ASSERT_TRUE(Press(home->buttons[MainNode::ChallengeTab].Get()));
    Run(0.5);
    auto* calendar = game::NodeManager::GetUI<game::ChallengePage>();
    ASSERT_NE(calendar, nullptr);
    game::CalendarDayCell* yesterday = calendar->Cell(calendar->Offset() + 10);
    ASSERT_TRUE(FocusOn(calendar->Cell(calendar->Offset() + 11)->btn.Get()));
    Send(Move::Left);
    EXPECT_EQ(Focused(), yesterday->btn.Get()) << "the arrows walk the days";
    Send(Move::Right);
    Send(Move::Press);
    EXPECT_EQ(game::ChallengeSelection::Selected(), today);
    ASSERT_TRUE(Press(calendar->playGameBtn.Get()));
    ASSERT_TRUE(FramesUntil(60 * 3, [&] { return Playing(); }));
    EXPECT_TRUE(ArrowGameManager::IsChallenge);
    ClearBoard();
    // The win's screens answered by their main action lead back to the calendar.
    for (int i = 0; i < 20 && !home->IsOpen(); ++i) {
        Run(1.0);
        if (game::NodeManager::TopScreen() != home && game::NodeManager::TopScreen()) Send(Move::Press);
    }
    ASSERT_TRUE(home->IsOpen());
    EXPECT_EQ(home->PageIndex(), MainNode::ChallengeTab);
    EXPECT_TRUE(game::ChallengePage::CheTodayIsPass());
}

INSTANTIATE_TEST_SUITE_P(ByDevice, NoPointerSession, ::testing::Values(Device::Keyboard, Device::Controller),
                         [](const auto& p) { return p.param == Device::Keyboard ? "Keys" : "Controller"; });

}  // namespace
