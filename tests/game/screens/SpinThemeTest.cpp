/*
 * Tests the prize wheel and the theme screen together with the play screen, wallet, head bar and
 * saved data they change. Most wheel tests fill the spin progress, open the wheel, seed the shared
 * random stream for a chosen slot, tap the button and step past the turn. They then compare the
 * wheel's angle, the recorded grants and the stored counters. Ad results are passed in by calling
 * ShowVideoCallBack directly, and restarts check what is read back from the store.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/economy/SpinSchedule.h"
#include "game/economy/Wallet.h"
#include "game/hud/ClickMaskNode.h"
#include "game/hud/HeadBar.h"
#include "game/play/ArrowGameManager.h"
#include "game/play/FingerManager.h"
#include "game/play/LineController.h"
#include "game/play/LineGeneratorScene.h"
#include "game/play/PlayHud.h"
#include "game/play/PlayScene.h"
#include "game/save/LocalDataManager.h"
#include "game/scenes/PlayHudScene.h"
#include "game/screens/SettingNode.h"
#include "game/screens/ShowMoneyNode.h"
#include "game/screens/SpinNode.h"
#include "game/screens/ThemeItem.h"
#include "game/screens/ThemeNode.h"
#include "game/ui/TipsNode.h"
#include "tests/support/PlayWithBars.h"

namespace {

using engine::input::Key;
using game::ArrowGameManager;
using game::GameData;
using game::ShowMoneyNode;
using game::SpinNode;
using game::SpinProgress;
using game::SpinSchedule;
using game::ThemeNode;

// The play screen with its HUD, the wheel and the theme screen, on the test's own engine.
class SpinThemeTest : public testsupport::PlayWithBars {
protected:
    // SpinStop is not among the clips that ScreenFixture writes, so it is added here.
    void BeforeBuild() override { std::ofstream(assets / "Audio" / "SpinStop.wav") << "RIFF"; }
    // Fixes the currency sign, because the tests compare whole texts such as "$10.00".
    void AfterBuild() override { GameData::Get().MoneyChar = "$"; }
    void SetUp() override {
        PlayWithBars::SetUp();
        // The listener captures this fixture, so TearDown has to remove it before the fixture goes
        // away. Tests that spin more than once clear the list between rounds.
        grantsHeard = game::Wallet::AddListener([this](const game::Grant& g) { grants.push_back(g); });
        spin = game::NodeManager::GetUI<SpinNode>();
        theme = game::NodeManager::GetUI<ThemeNode>();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use both
        // screens without checking them again.
        ASSERT_NE(spin, nullptr);
        ASSERT_NE(theme, nullptr);
    }
    void TearDown() override {
        game::Wallet::RemoveListener(grantsHeard);
        PlayWithBars::TearDown();
    }
    // What a tap on the button does, through its own handler.
    void Tap(engine::ui::Button* button) {
        // A failed ASSERT leaves only this helper; the calling test carries on. The same holds for
        // OpenSpin and StartLevel.
        ASSERT_NE(button, nullptr);
        engine::ui::PointerEventData e;
        e.PointerPress = button->Owner();
        button->OnPointerClick(e);
        Frames(1);
    }
    void BackKey() {
        queue.Push(engine::input::KeyEvent{Key::Back, 0, true});
        Frames(1);
    }
    void OpenSpin() {
        hud.Head->OnSpinClick();
        Run(0.35);
        ASSERT_TRUE(spin->IsShow());
    }
    // The wheel's three turns (4.1 s), then the prize 1 s later.
    void FinishSpin() { Run(4.2 + 1.05); }
    std::string SpinText() const { return spin->spinCountTxt->text; }
    bool SpinDot() const { return spin->redPoint->ActiveSelf(); }
    bool BarDot() const { return hud.Head->spinRedPoint->ActiveSelf(); }
    // A seed for the shared platform stream whose next draw lands on `slot`.
    int SeedFor(int slot) const {
        // Tries each seed on a private generator and returns the first whose draw from 0 to 99
        // hits an entry holding the slot. Slot 4, for instance, fills entries 56 to 85. The result
        // is useful only if the spin makes the first draw after seeding, so seed the platform
        // stream right before tapping the button. With no match the result is -1, which callers
        // should check.
        for (int seed = 1; seed < 100000; ++seed) {
            engine::Random r(seed);
            if (spin->CountList()[static_cast<size_t>(r.Range(0, 100))] == slot) return seed;
        }
        return -1;
    }
    // The text of the newest tip on screen, empty when none shows.
    std::string LastTip() {
        engine::GameObject* layout = scene().FindByName("TipsLayout");
        if (!layout) return {};
        // Walks from the last child to the first. The index is tested before it is decremented, so
        // an empty layout skips the loop and the unsigned value never indexes a child.
        for (size_t i = layout->ChildCount(); i-- > 0;)
            if (engine::GameObject* tip = layout->Child(i); tip->ActiveSelf())
                if (auto* node = tip->GetComponent<game::TipsNode>()) return node->des->text;
        return {};
    }
    int WinLevel() {
        ArrowGameManager* manager = ArrowGameManager::Instance();
        // The ids are copied first, so that removing lines can't disturb the walk over the
        // manager's own collection. The returned count lets a test make sure there was something
        // to remove.
        std::vector<int> ids;
        for (const auto& [id, line] : manager->Lines()) ids.push_back(id);
        for (int id : ids) manager->RemoveLine(id);
        return static_cast<int>(ids.size());
    }
    void StartLevel(int level) {
        GameData::Get().PassCount = level;
        ArrowGameManager::Instance()->NextLevel();
        // Waits for the level to leave its paused state. The limit of 300 frames, 5 s at the
        // default step, turns a level that never starts into a failed assertion instead of a hang.
        for (int i = 0; i < 300 && ArrowGameManager::Instance()->gamePause; ++i) Frames(1);
        ASSERT_FALSE(ArrowGameManager::Instance()->gamePause);
    }

    SpinNode* spin = nullptr;
    std::vector<game::Grant> grants;
    // The handle from AddListener, kept because RemoveListener needs it.
    int grantsHeard = 0;
    ThemeNode* theme = nullptr;
};

TEST_F(SpinThemeTest, TheDrawTableHoldsEachSlotByItsChanceInSingleFloats) {
    const std::vector<int>& table = spin->CountList();
    ASSERT_EQ(table.size(), 100u);
    // These counts add up to 100 and lie in slot order: slot 0 fills entries 0 to 9, slot 1
    // entries 10 to 22, slot 2 entries 23 to 42, slot 3 entries 43 to 55, slot 4 entries 56 to 85
    // and slot 5 entries 86 to 99. A uniform draw of an entry therefore gives each slot its share.
    const std::array<int, SpinNode::SlotCount> expected = {10, 13, 20, 13, 30, 14};
    size_t at = 0;
    for (int slot = 0; slot < SpinNode::SlotCount; ++slot)
        for (int k = 0; k < expected[static_cast<size_t>(slot)]; ++k, ++at) ASSERT_EQ(table[at], slot) << at;
    // A chance of zero adds nothing.
    std::vector<int> halves(50, 0);
    // Slots keep their own numbers when one is left out: the second half holds 2, not 1.
    halves.insert(halves.end(), 50, 2);
    EXPECT_EQ(SpinNode::BuildCountList(std::array<float, 3>{0.5f, 0.0f, 0.5f}), halves);
}

TEST_F(SpinThemeTest, DrawsFollowTheChancesAndStayOnTheWheel) {
    // A fixed seed makes the sample repeatable, so the statistical check below gives the same
    // result on each run.
    engine::Random::Platform().Seed(20240501);
    std::array<int, SpinNode::SlotCount> hits{};
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) {
        int slot = spin->GetRandomIndex();
        ASSERT_GE(slot, 0);
        ASSERT_LT(slot, SpinNode::SlotCount);
        ++hits[static_cast<size_t>(slot)];
    }
    for (int slot = 0; slot < SpinNode::SlotCount; ++slot) {
        const double share = static_cast<double>(hits[static_cast<size_t>(slot)]) / draws;
        // Five standard deviations of a binomial share at 20000 draws.
        const double p = SpinNode::Probabilities[static_cast<size_t>(slot)];
        // For a chance of 0.2 the tolerance is 5 * sqrt(0.2 * 0.8 / 20000), about 0.014, or some
        // 283 draws either way.
        EXPECT_NEAR(share, p, 5 * std::sqrt(p * (1 - p) / draws)) << slot;
    }
}

TEST_F(SpinThemeTest, SlotTextsShowTheBaseTimesEachMultiplier) {
    OpenSpin();  // level 1: the base is exactly 100000, $10.00
    EXPECT_EQ(spin->RandomReward(), 100000);
    std::vector<std::string> shown;
    for (const auto& text : spin->texts) shown.push_back(text->text);
    // Even slots show money, the base times 1, 2 and 3; odd slots show how many props they give.
    // The amounts are whole numbers with 10000 to the dollar, so 100000 reads as $10.00.
    EXPECT_EQ(shown, (std::vector<std::string>{"$10.00", "x2", "$20.00", "x2", "$30.00", "x2"}));
}

TEST_F(SpinThemeTest, AFreshInstallationOffersTheSpinAndOneSpinUsesIt) {
    EXPECT_EQ(SpinText(), "Spin");
    EXPECT_TRUE(SpinDot());
    EXPECT_TRUE(BarDot());
    EXPECT_FALSE(spin->adSpinBtn->Owner()->Parent()->ActiveSelf());
    OpenSpin();
    EXPECT_EQ(SpinText(), "Spin");

    engine::Random::Platform().Seed(SeedFor(4));
    Tap(spin->spinBtn.Get());
    EXPECT_TRUE(spin->IsSpinning());
    ASSERT_FALSE(audio.shots.empty());
    EXPECT_EQ(audio.Count("Audio/SpinDoing"), 1);
    for (const auto& shot : audio.shots)
        if (shot.clip == "Audio/SpinDoing") {
            EXPECT_FLOAT_EQ(shot.pitch, 2);
        }
    EXPECT_FALSE(spin->closeBtn->Interactable);
    EXPECT_FALSE(spin->spinBtn->Interactable);

    Run(4.2);
    EXPECT_EQ(audio.Count("Audio/SpinStop"), 1);
    // Slot 4 rests under the pointer: three turns adding up to 4 x 60 - 3600 degrees.
    EXPECT_NEAR(spin->spinObj->LocalRotationZ(), 4 * 60.0f - 3600, 0.01f);
    EXPECT_TRUE(spin->IsShow()) << "the prize waits one second";
    // That second is real time: it runs out under a paused game too.
    clock().SetTimeScale(0);
    // 63 frames of 1/60 s make 1.05 s of real time. Run can't be used here, because it waits for
    // the game clock, which is stopped.
    Frames(63);
    clock().SetTimeScale(1);
    EXPECT_FALSE(spin->IsShow());
    EXPECT_FALSE(spin->IsSpinning());

    // The first spin moved the schedule on to a target of 3 with no progress yet, so three are
    // still missing.
    EXPECT_EQ(SpinText(), "3 Free Times");
    EXPECT_FALSE(SpinDot());
    EXPECT_FALSE(BarDot());
    EXPECT_TRUE(spin->adSpinBtn->Owner()->Parent()->ActiveSelf()) << "no free spin: the ad offer shows";
    EXPECT_EQ(GameData::Get().CurrentSpinCount.Value(), 0);
    EXPECT_EQ(SpinProgress::IntervalIndex(), 1);
    // The default of -1 tells a stored step from a key that was never written.
    EXPECT_EQ(game::LocalDataManager::GetValue<int32_t>("SpinIntervalIndexKey", -1), 1);
    OpenSpin();
    EXPECT_TRUE(spin->closeBtn->Interactable) << "the close button works again";
}

TEST_F(SpinThemeTest, EverySlotPaysItsPrizeWhereThePointerRests) {
    struct Paid {
        int hint = 0, eraser = 0, helper = 0;
    };
    for (int slot = 0; slot < SpinNode::SlotCount; ++slot) {
        SCOPED_TRACE(slot);
        GameData& data = GameData::Get();
        // Filling the progress up to the current target makes each round's spin a free one,
        // whatever step the schedule has reached.
        data.CurrentSpinCount = SpinProgress::Target();
        const Paid before{data.HintPropCount, data.EraserPropCount, data.HelperLinePropCount};
        grants.clear();
        OpenSpin();
        const int seed = SeedFor(slot);
        ASSERT_GT(seed, 0);
        engine::Random::Platform().Seed(seed);
        Tap(spin->spinBtn.Get());
        FinishSpin();
        // The wheel ends on a negative angle, and fmod keeps the sign, so 7200 is added first. For
        // slot 4, -3360 + 7200 = 3840, which leaves 240 after whole turns, the same as 4 * 60.
        const float rest = std::fmod(spin->spinObj->LocalRotationZ() + 7200.0f, 360.0f);
        EXPECT_NEAR(rest, slot * SpinNode::SlotAngle, 0.01f);
        const int multi = SpinNode::MultiNum[static_cast<size_t>(slot)];
        if (slot % 2 == 0) {
            ASSERT_EQ(grants.size(), 1u);
            EXPECT_EQ(grants[0].Amount, spin->RandomReward() * multi);
            EXPECT_EQ(grants[0].Reason, SpinNode::SpinReason);
        } else {
            EXPECT_TRUE(grants.empty()) << "a prop slot pays no money";
        }
        // Each odd slot gives two of one prop: slot 1 hints, slot 3 erasers and slot 5 helper
        // lines. Checking all three counters in each round also shows that no other prop changes.
        EXPECT_EQ(data.HintPropCount.Value(), before.hint + (slot == 1 ? 2 : 0));
        EXPECT_EQ(data.EraserPropCount.Value(), before.eraser + (slot == 3 ? 2 : 0));
        EXPECT_EQ(data.HelperLinePropCount.Value(), before.helper + (slot == 5 ? 2 : 0));
        Run(0.4);
    }
}

// The back key never waits for the wheel: at any point of the turn or of the prize's second it
// brings the wheel to rest on its slot, pays the prize once and closes, as the end of the turn
// does; the rest of the turn then does nothing.
TEST_F(SpinThemeTest, TheBackKeyStopsATurningWheelAtOnceAndPaysItsPrizeOnce) {
    struct Case {
        int slot;
        double pressAt;  // seconds after the spin button
    };
    // The presses fall just after the start, twice during the turning, and once at 4.5 s, when the
    // wheel has stopped at about 4.1 s but its prize is still waiting.
    const Case cases[] = {{2, 0.05}, {4, 2.0}, {1, 3.0}, {0, 4.5}};
    GameData& data = GameData::Get();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.slot) + " at " + std::to_string(c.pressAt));
        data.CurrentSpinCount = SpinProgress::Target();
        const int hints = data.HintPropCount.Value();
        // Read before the spin, because the step carries over from one case to the next and the
        // expected step is worked out from it.
        const int index = SpinProgress::IntervalIndex();
        grants.clear();
        OpenSpin();
        const int seed = SeedFor(c.slot);
        ASSERT_GT(seed, 0);
        engine::Random::Platform().Seed(seed);
        Tap(spin->spinBtn.Get());
        Run(c.pressAt);
        ASSERT_TRUE(spin->IsSpinning());
        BackKey();
        EXPECT_FALSE(spin->IsSpinning());
        EXPECT_FALSE(spin->IsShow());
        // Compared without removing whole turns: slot 2 must end at 120 - 3600 = -3480 in
        // whichever round it comes. Angles therefore must not add up from one spin to the next.
        EXPECT_NEAR(spin->spinObj->LocalRotationZ(), c.slot * SpinNode::SlotAngle - 3600, 0.01f);
        const bool cash = c.slot % 2 == 0;
        ASSERT_EQ(grants.size(), cash ? 1u : 0u);
        if (cash) {
            EXPECT_EQ(grants[0].Amount,
                      spin->RandomReward() * SpinNode::MultiNum[static_cast<size_t>(c.slot)]);
        }
        EXPECT_EQ(game::Wallet::Pending(SpinNode::SpinReason), 0);
        EXPECT_EQ(data.HintPropCount.Value(), hints + (c.slot == 1 ? 2 : 0));
        EXPECT_EQ(data.CurrentSpinCount.Value(), 0) << "the free spin was used";
        EXPECT_EQ(SpinProgress::IntervalIndex(), SpinSchedule::StepAfterSpin(index));
        // Steps past the moment when the untouched turn would have ended and paid, so that a
        // callback left over from it would show up as a second grant, extra hints or another
        // schedule step.
        FinishSpin();
        EXPECT_EQ(grants.size(), cash ? 1u : 0u) << "the turn's own end pays nothing more";
        EXPECT_EQ(data.HintPropCount.Value(), hints + (c.slot == 1 ? 2 : 0));
        EXPECT_EQ(SpinProgress::IntervalIndex(), SpinSchedule::StepAfterSpin(index));
        Run(7.0);  // the prize's screen and coins
    }
}

TEST_F(SpinThemeTest, ACashPrizeIsOwedFromTheSpinCreditedOnceWhenTheWheelStopsThenShown) {
    auto* money = game::NodeManager::GetUI<ShowMoneyNode>();
    ASSERT_NE(money, nullptr);
    GameData& data = GameData::Get();
    OpenSpin();
    engine::Random::Platform().Seed(SeedFor(2));
    Tap(spin->spinBtn.Get());
    // While the wheel turns the prize is saved as owed, not yet in the balance.
    Run(1.0);
    // Slot 2 doubles the base of 100000. The amount is already fixed while the wheel turns, and it
    // sits in Pending until the credit moves it to the balance.
    EXPECT_EQ(game::Wallet::Pending(SpinNode::SpinReason), 200000);
    EXPECT_EQ(data.CashCount.Value(), 0.0f);
    // One second has already run, so this brings the total to the same 5.25 s as FinishSpin.
    Run(4.2 + 1.05 - 1.0);
    EXPECT_FALSE(spin->IsShow());
    ASSERT_TRUE(money->IsShow()) << "the prize is shown once the wheel has closed";
    EXPECT_EQ(money->rewardLabel->text, "+$20.00");
    EXPECT_EQ(data.CashCount.Value(), 200000.0f);
    EXPECT_EQ(data.AllCashCount.Value(), 200000);
    EXPECT_EQ(game::Wallet::Pending(SpinNode::SpinReason), 0);
    // The pop-up and its coins only show it.
    Run(7.0);
    EXPECT_FALSE(money->IsShow());
    EXPECT_EQ(data.CashCount.Value(), 200000.0f) << "credited once";
    ASSERT_EQ(grants.size(), 1u);
    EXPECT_EQ(grants[0].Amount, 200000);
}

// A prop slot's "x2" keeps a clear band from the prop's picture (slot 3 stands upside down,
// so its boxes are not widened by the turn).
TEST_F(SpinThemeTest, APropSlotsCountKeepsClearOfItsPicture) {
    OpenSpin();
    engine::ui::Text* count = spin->texts[3].Get();
    ASSERT_NE(count, nullptr);
    const engine::Rect text = count->Rect()->ScreenRect();
    const engine::Rect icon =
        count->Owner()->Parent()->Find("icon")->GetComponent<engine::ui::RectTransform>()->ScreenRect();
    // One of the two differences is the distance between the boxes, whichever lies higher; the
    // other is negative. With the text at 100 to 120 and the icon at 160 to 210 they are -110 and
    // 40, so the gap is 40. Overlapping boxes make both negative and fail the check.
    const float gap = std::max(text.y - (icon.y + icon.h), icon.y - (text.y + text.h));
    EXPECT_GE(gap, 32.0f);
}

TEST_F(SpinThemeTest, TheWheelsHighlightDoesNotBlinkAfterItStops) {
    OpenSpin();
    engine::Random::Platform().Seed(SeedFor(2));
    Tap(spin->spinBtn.Get());
    int lit = 0;
    // Looks at the highlight after each frame until the wheel closes, since a blink of a single
    // frame would be missed by checking only at the end. The limit of 8 s leaves room for the turn
    // and the prize's second.
    for (int i = 0; i < 60 * 8 && spin->IsShow(); ++i) {
        Frames(1);
        lit += spin->selectImage->ActiveSelf();
    }
    EXPECT_FALSE(spin->IsShow());
    EXPECT_EQ(lit, 0);
}

TEST_F(SpinThemeTest, AddSpinCountStopsAtTheTargetAndTheDotFollowsEachStep) {
    GameData& data = GameData::Get();
    SpinProgress::Advance();  // after the first spin: target 3, progress 0
    ASSERT_EQ(SpinProgress::Target(), 3);
    // Four steps against a target of 3: the progress goes 1, 2, 3 and then stays at 3, so the dot
    // lights on the third step and remains lit.
    const std::array<bool, 4> dotAfter = {false, false, true, true};
    for (size_t i = 0; i < dotAfter.size(); ++i) {
        SpinNode::AddSpinCount();
        EXPECT_EQ(SpinDot(), dotAfter[i]) << i;
        EXPECT_EQ(BarDot(), dotAfter[i]) << i;
    }
    EXPECT_EQ(data.CurrentSpinCount.Value(), 3);
    EXPECT_TRUE(SpinProgress::IsAvailable());
    OpenSpin();
    EXPECT_EQ(SpinText(), "Spin");
}

TEST_F(SpinThemeTest, PassingALevelRaisesTheSpinProgress) {
    // Leaves the first step, where a spin is on offer from the start, so that passing a level
    // counts as 1 of 3 and the dot stays dark.
    SpinProgress::Advance();
    StartLevel(3);
    ASSERT_GT(WinLevel(), 0);
    EXPECT_EQ(GameData::Get().CurrentSpinCount.Value(), 1);
    EXPECT_FALSE(BarDot());
}

TEST_F(SpinThemeTest, TheScheduleStepStopsAtTheLastAndSurvivesARestart) {
    for (int spins = 1; spins <= 5; ++spins) {
        GameData::Get().CurrentSpinCount = SpinProgress::Target();
        OpenSpin();
        Tap(spin->spinBtn.Get());
        FinishSpin();
        // Five spins give the steps 1, 2, 2, 2, 2, because the schedule repeats its last step
        // instead of running past it.
        EXPECT_EQ(SpinProgress::IntervalIndex(), std::min(spins, SpinSchedule::LastIndex)) << spins;
        Run(0.4);
    }
    Restart();
    EXPECT_EQ(SpinProgress::IntervalIndex(), 2);
    EXPECT_EQ(SpinProgress::Target(), 3);
    // A damaged step is read back into the schedule.
    for (int stored : {7, -1}) {
        game::LocalDataManager::SetValue("SpinIntervalIndexKey", static_cast<int32_t>(stored));
        // Values outside the schedule go to its nearest end: 7 is read as 2 and -1 as 0.
        EXPECT_EQ(SpinProgress::IntervalIndex(), stored < 0 ? 0 : 2) << stored;
    }
}

TEST_F(SpinThemeTest, WithoutAFreeSpinTheWheelSpinsForAnAdAndKeepsTheProgress) {
    SpinProgress::Advance();
    SpinNode::AddSpinCount();  // 1 of 3
    OpenSpin();
    EXPECT_EQ(SpinText(), "2 Free Times");
    Tap(spin->spinBtn.Get());
    EXPECT_FALSE(spin->IsSpinning()) << "the spin button waits for the progress";

    Tap(spin->adSpinBtn.Get());
    EXPECT_EQ(GameData::Get().AdSource, game::AdSource::Spin);
    EXPECT_TRUE(game::JsbScriptSDK::IsShowAd()) << "the ad was asked for";
    Run(2.0);  // clear of the tips' two-second spacing
    // The test plays the ad's part: false stands for an ad that gave no reward, which shows a tip
    // and leaves the wheel still; true starts the turn.
    spin->ShowVideoCallBack(false);
    EXPECT_FALSE(spin->IsSpinning());
    EXPECT_EQ(LastTip(), game::StringKey::GetWord("NoAdTips"));

    spin->ShowVideoCallBack(true);
    EXPECT_TRUE(spin->IsSpinning());
    FinishSpin();
    EXPECT_FALSE(spin->IsShow());
    // A spin paid for with an ad uses up no progress and moves no step: both stay at 1, where a
    // free spin would have reset the count and advanced the schedule.
    EXPECT_EQ(GameData::Get().CurrentSpinCount.Value(), 1);
    EXPECT_EQ(SpinProgress::IntervalIndex(), 1);
}

// Level 21's countdown stands still behind each pop-up of the head bar and runs again once the
// pop-up is closed.
TEST_F(SpinThemeTest, TheCountdownStandsStillBehindTheHeadBarsPopUps) {
    auto* settings = game::SettingNode::Create(canvas->Owner());
    struct Case {
        const char* name;
        std::function<void()> open;
        engine::ui::Button* close;
    } cases[] = {
        {"spin", [this] { hud.Head->OnSpinClick(); }, static_cast<game::UINode*>(spin)->BackButton()},
        {"theme", [this] { hud.Head->OnThemeClick(); }, static_cast<game::UINode*>(theme)->BackButton()},
        {"settings", [this] { hud.Head->OnSettingClick(); }, settings->closeBtn.Get()},
    };
    GameData::Get().PassCount = 21;
    ArrowGameManager::Instance()->NextLevel();
    Run(0.5);
    for (const Case& c : cases) {
        c.open();
        Run(0.4);
        // Read only once the pop-up has had 0.4 s to open. The tolerance of 0.05 s is three frames
        // at the default step, far less than the 3 s that would be lost if the countdown kept
        // running.
        const float held = hud.Head->RemainingTime();
        Run(3);
        EXPECT_NEAR(hud.Head->RemainingTime(), held, 0.05f) << c.name;
        Tap(c.close);
        Run(0.5);
        // A new reading after the pop-up has closed, so the check covers exactly one second of
        // running time and leaves out the closing itself.
        const float resumed = hud.Head->RemainingTime();
        Run(1);
        EXPECT_NEAR(hud.Head->RemainingTime(), resumed - 1, 0.05f) << c.name << " closed";
    }
}

TEST_F(SpinThemeTest, TheOnlineGiftsMoneyPanelStandsOverABackdrop) {
    // The source is set before the callback, as if an ad for the online gift had just been
    // watched.
    GameData::Get().AdSource = game::AdSource::OnlineRewaard;
    hud.Head->ShowVideoCallBack(true);
    Frames(1);
    auto* money = game::NodeManager::GetUI<ShowMoneyNode>();
    ASSERT_NE(money, nullptr);
    EXPECT_TRUE(money->IsShow());
    EXPECT_TRUE(money->MaskNode()->ActiveSelf());
}

TEST_F(SpinThemeTest, TheBackKeyClosesTheIdleWheelLikeItsCloseButton) {
    OpenSpin();
    BackKey();
    EXPECT_FALSE(spin->IsShow());
    hud.Head->OnThemeClick();
    Run(0.35);
    ASSERT_TRUE(theme->IsShow());
    BackKey();
    EXPECT_FALSE(theme->IsShow());
    // One click for each of the two back presses. The screens are opened through their handlers,
    // and this count leaves no room for a click from those calls.
    EXPECT_EQ(audio.Count("Audio/ClickButton"), 2);
}

TEST_F(SpinThemeTest, ThemesUnlockByAdSelectOnASecondTapAndComeBackAfterARestart) {
    // A fresh installation: colour 0 selected and unlocked, the rest locked.
    ASSERT_EQ(theme->ItemCount(), game::ThemeColors::Count);
    for (int i = 0; i < theme->ItemCount(); ++i) {
        EXPECT_EQ(theme->Item(i)->IsLocked(), i != 0) << i;
        EXPECT_EQ(theme->Item(i)->IsSelected(), i == 0) << i;
        EXPECT_EQ(theme->Item(i)->arrowImage->color, ThemeNode::GetColor(i)) << i;
    }
    // A level has to be on the board, because the recolouring is checked on its lines further
    // down.
    StartLevel(2);
    hud.Head->OnThemeClick();
    Run(0.35);

    game::ThemeItem* five = theme->Item(5);
    // The theme is still locked, so this first tap asks for an ad; the same tap after unlocking
    // selects it.
    Tap(five->Owner()->GetComponent<engine::ui::Button>());
    EXPECT_EQ(GameData::Get().AdSource, game::AdSource::BuySkin);
    Run(2.0);
    theme->ShowVideoCallBack(false);
    EXPECT_TRUE(five->IsLocked()) << "a refused ad unlocks nothing";
    EXPECT_EQ(LastTip(), game::StringKey::GetWord("NoAdTips"));
    theme->ShowVideoCallBack(true);
    EXPECT_FALSE(five->IsLocked());
    EXPECT_EQ(GameData::Get().SkinList.Value(), (std::vector<int32_t>{0, 5}));
    EXPECT_TRUE(theme->Item(0)->IsSelected()) << "unlocking does not select";
    EXPECT_EQ(GameData::Get().SkinIndex.Value(), 0);

    Tap(five->Owner()->GetComponent<engine::ui::Button>());
    EXPECT_TRUE(five->IsSelected());
    EXPECT_FALSE(theme->Item(0)->IsSelected());
    EXPECT_EQ(GameData::Get().SkinIndex.Value(), 5);
    int ordinary = 0;
    for (const auto& [id, cells] : ArrowGameManager::Instance()->Lines()) {
        game::LineController* line = ArrowGameManager::Instance()->GetLine(id);
        // Special and coloured lines are left out, since the theme colour is expected only on
        // ordinary ones.
        if (!line || line->IsSpecialLine() || line->IsColorLine()) continue;
        ++ordinary;
        EXPECT_EQ(line->ArrowSprite()->color, ThemeNode::GetColor(5)) << "the board is recoloured at once";
    }
    // Without this, a board with no ordinary line would pass the colour check without testing
    // anything.
    EXPECT_GT(ordinary, 0);

    // After a restart the screen is built again from the store.
    rig.scene.Clear();
    // Clearing the scene destroys the screens, so spin, theme, five and canvas must not be used
    // from here on. The registry is emptied too, before new screens are made, so that it holds no
    // destroyed ones.
    game::NodeManager::Reset();
    Restart();
    auto* fresh = scene().Create("Canvas")->AddComponent<engine::ui::Canvas>();
    ThemeNode* again = ThemeNode::Create(fresh->Owner());
    Frames(1);
    for (int i = 0; i < again->ItemCount(); ++i) {
        // Both the free colour 0 and the unlocked colour 5 must come back open, and only 5
        // selected.
        EXPECT_EQ(again->Item(i)->IsLocked(), i != 0 && i != 5) << i;
        EXPECT_EQ(again->Item(i)->IsSelected(), i == 5) << i;
    }
}

TEST_F(SpinThemeTest, TheSpinGuideShowsOnceAtTheStartOfLevelTwo) {
    auto* guide = game::NodeManager::GetUI<game::ClickMaskNode>();
    ASSERT_NE(guide, nullptr);
    StartLevel(1);
    EXPECT_FALSE(guide->IsShow());
    StartLevel(2);
    ASSERT_TRUE(guide->IsShow());
    EXPECT_EQ(guide->CurrentShowType(), game::ShowType::Fade);
    auto* target = hud.Head->spinBtn->Owner()->GetComponent<engine::ui::RectTransform>();
    EXPECT_EQ(guide->Target(), target);
    EXPECT_EQ(guide->guideText->text, game::StringKey::GetWord("PlayAndSpinForRewards"))
        << "the free spin is here: not how spins are earned";
    // A click inside the hole, through the event system.
    const engine::Vec2 at = target->ScreenCenter();
    // The click goes through the input queue, not through Tap, because Tap calls the button's
    // handler directly and would succeed even if the mask blocked the target.
    queue.Push(engine::input::PointerEvent{0, engine::input::PointerPhase::Down, at});
    queue.Push(engine::input::PointerEvent{0, engine::input::PointerPhase::Up, at});
    Frames(1);
    Run(0.35);
    EXPECT_TRUE(spin->IsShow()) << "the guide's target opens the wheel";
    EXPECT_TRUE(GameData::Get().GuideSpinShown.Value());
    // The flag is checked in the store as well as in memory, since the store is what carries it to
    // the next start.
    EXPECT_EQ(game::LocalDataManager::GetValue<bool>("GuideSpinShown", false), true);

    // The qualified name calls UINode's own Close, without virtual dispatch to an override in
    // SpinNode.
    spin->UINode::Close();
    Run(0.5);
    StartLevel(2);  // a restart of level 2
    EXPECT_FALSE(guide->IsShow()) << "once per installation";
}

}  // namespace
