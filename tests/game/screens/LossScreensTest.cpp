// The loss screens and the guide mask on the play screen: the real bars, board, countdown
// and SDK facade, a recording host, and taps through the event system.
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Marker.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenMask.h"
#include "engine/ui/Text.h"
#include "game/ads/AndroidToUnity.h"
#include "game/economy/GameData.h"
#include "game/hud/ClickMaskNode.h"
#include "game/hud/HeadBar.h"
#include "game/play/ArrowGameManager.h"
#include "game/play/FingerManager.h"
#include "game/play/LineGeneratorScene.h"
#include "game/play/PlayHud.h"
#include "game/play/PlayScene.h"
#include "game/scenes/PlayHudScene.h"
#include "game/scenes/ScreenFlow.h"
#include "game/screens/GameOverNode.h"
#include "game/screens/PassLevelNode.h"
#include "game/screens/PropNode.h"
#include "game/screens/RewardNode.h"
#include "game/screens/ShowMoneyNode.h"
#include "game/screens/SpinNode.h"
#include "game/screens/ThemeNode.h"
#include "game/screens/TimeUpNode.h"
#include "game/ui/CountdownManager.h"
#include "game/ui/TipsLayout.h"
#include "game/ui/TipsNode.h"
#include "tests/game/screens/ScreenFixture.h"
#include "tests/game/sdk/SdkTestSupport.h"
#include "tests/support/PlayWithBars.h"

namespace {

using game::AdSource;
using game::ArrowGameManager;
using game::GameData;
using game::GameOverNode;
using game::TimeUpNode;

// Screens through their registry and analytics through the facade, as the app wires them.
struct ScreenShell final : game::IPlayShell {
    // Passes ScreenFlow's own result back to the caller, so an open requested during play takes
    // the same route as the direct ScreenFlow::Open calls in the tests.
    bool OpenScreen(game::PlayScreen screen) override { return game::ScreenFlow::Open(screen); }
    void BuryingPoint(std::string_view eventName, int intvalue, std::string_view strvalue,
                      std::string_view logmsg, double dublevalue, int loglevel) override {
        // Forwarding the arguments in the same order lets the tests find the event's name and
        // parameters in the log as one formatted line.
        game::JsbScriptSDK::BuryingPoint(eventName, intvalue, strvalue, logmsg, dublevalue, loglevel);
    }
    void Vibrate() override {}
    void PlaySound(std::string_view, float) override {}
    // Play code that asks the shell is told that the cool-down is running, and ShowInterstitial
    // does nothing. The interstitials counted in these tests do not come this way: they reach the
    // recording host through the SDK facade.
    bool InterstitialCoolingDown() override { return true; }
    void ShowInterstitial() override {}
};

// Fixture for a level with the head bar and the loss screens in place. The host and the sound file
// are set up before the scene is built, the shell is registered after it, and the screen pointers
// are looked up last, when the base SetUp has finished.
class LossScreens : public testsupport::PlayWithBars {
protected:
    void BeforeBuild() override {
        std::ofstream(assets / "Audio" / "GameOver.wav") << "RIFF";
        // The fixture and the bridge are given the same host object, so a test can read the calls
        // that the SDK made and clear them between cases.
        host = std::make_shared<sdktest::RecordingHost>();
        TarvoSDK::VynBridge::SetHost(host);
    }
    void AfterBuild() override { shellInUse = game::PlayHud::UseShell(&shell); }
    void SetUp() override {
        PlayWithBars::SetUp();
        gameOver = game::NodeManager::GetUI<GameOverNode>();
        timeUp = game::NodeManager::GetUI<TimeUpNode>();
    }
    // Starts the given level by setting PassCount before NextLevel, then gives the pause up to 200
    // frames to end. A failed ASSERT here returns from this helper only, so the calling test
    // carries on.
    void StartLevel(int level) {
        GameData::Get().PassCount = level;
        Manager().NextLevel();
        for (int i = 0; i < 200 && Manager().gamePause; ++i) Frames(1);
        ASSERT_FALSE(Manager().gamePause);
    }
    // Every heart lost: the game-over screen pops in.
    void LoseHearts(int level) {
        StartLevel(level);
        // Exactly MAX_HEART collisions empty a full set of hearts, which is why the level is
        // started afresh first. The 0.4 seconds that follow give the screen time to open before it
        // is checked.
        for (int i = 0; i < ArrowGameManager::MAX_HEART; ++i) Manager().OnCollide();
        Run(0.4);
        ASSERT_TRUE(gameOver->IsShow());
    }
    // Down and Up are queued at one point and handled within a single frame, so the pointer has
    // not moved and the pair counts as a click.
    void Tap(engine::Vec2 screen) {
        queue.Push(engine::input::PointerEvent{0, engine::input::PointerPhase::Down, screen});
        queue.Push(engine::input::PointerEvent{0, engine::input::PointerPhase::Up, screen});
        Frames(1);
    }
    // Aims at the button's centre on screen instead of calling its handler, so whatever lies over
    // the button gets the tap first. The banner and mask tests depend on this. A null button fails
    // the test and sends no tap.
    void Tap(engine::ui::Button* button) {
        ASSERT_NE(button, nullptr);
        Tap(button->Owner()->GetComponent<engine::ui::RectTransform>()->ScreenCenter());
    }
    void PressBack() {
        queue.Push(engine::input::KeyEvent{engine::input::Key::Back, 0, true});
        Frames(1);
    }
    // Counts the calls recorded since the host's list was last cleared; each comparison adds 1 or
    // 0. A test with several cases has to clear the list, or earlier calls are counted too.
    int Calls(std::string_view method) const {
        int n = 0;
        for (const auto& c : host->calls) n += c.method == method;
        return n;
    }
    // The text of the tip on screen, or empty.
    std::string TipShown() {
        auto* tip = scene().FindObjectOfType<game::TipsNode>();
        return tip && tip->des ? tip->des->text : "";
    }

    // Declared before shellInUse because members are destroyed in reverse order: the registration
    // goes first, while the shell whose address it was given still exists.
    ScreenShell shell;
    game::HudRegistration<game::IPlayShell> shellInUse;
    std::shared_ptr<sdktest::RecordingHost> host;
    GameOverNode* gameOver = nullptr;
    TimeUpNode* timeUp = nullptr;
};

// "AD is not ready" over a loss screen lands where it covers none of its texts or buttons.
TEST_F(LossScreens, ATipOverALossScreenCoversNoneOfItsTextsOrButtons) {
    struct Shown {
        engine::Rect rect;
        std::string name;
    };
    // Gathers the screen rectangles of what a tip must not cover: non-empty texts, and buttons
    // with or without a text. An inactive object ends the walk for its whole subtree. The lambda
    // receives itself as a parameter because it cannot name itself inside its own body.
    const auto collect = [](engine::GameObject* o, std::vector<Shown>& out, const auto& self) -> void {
        if (!o->ActiveInHierarchy()) return;
        auto* rect = o->GetComponent<engine::ui::RectTransform>();
        auto* text = o->GetComponent<engine::ui::Text>();
        if (rect && ((text && !text->text.empty()) || o->GetComponent<engine::ui::Button>()))
            out.push_back({rect->ScreenRect(), o->Name()});
        for (engine::GameObject* child : o->Children()) self(child, out, self);
    };
    Run(2.5);  // past the first tip's wait
    for (game::UINode* screen : {static_cast<game::UINode*>(gameOver), static_cast<game::UINode*>(timeUp)}) {
        screen->Open(game::ShowType::Pop, true);
        Run(0.5);
        game::UIBase::ShowTips("NoAdTips");
        Run(0.35);  // popped in, not yet floating
        engine::GameObject* tip = nullptr;
        // Inactive children are passed over; if several were active, the last one would be taken.
        for (engine::GameObject* o : game::NodeManager::GetUI<game::TipsLayout>()->Owner()->Children())
            if (o->ActiveSelf()) tip = o;
        ASSERT_NE(tip, nullptr);
        const engine::Rect t = tip->GetComponent<engine::ui::RectTransform>()->ScreenRect();
        std::vector<Shown> under;
        collect(screen->ContentNode(), under, collect);
        ASSERT_FALSE(under.empty());
        for (const Shown& u : under) {
            // Two rectangles are apart if one ends before the other begins on at least one axis.
            // Touching edges pass: a tip from x 100 with width 200 ends at 300 and is clear of a
            // button that starts at 300.
            const bool apart = t.x + t.w <= u.rect.x || u.rect.x + u.rect.w <= t.x || t.y + t.h <= u.rect.y ||
                               u.rect.y + u.rect.h <= t.y;
            EXPECT_TRUE(apart) << screen->ScreenName() << ": the tip covers " << u.name;
        }
        // The qualified name calls UINode's own Close, even where the screen's class overrides it,
        // so the screen goes away without any extra work of its own.
        screen->UINode::Close();
        // The search above accepts whichever tip is active, so this one gets time to leave before
        // the next screen asks for its own.
        Run(2.5);
    }
}

TEST_F(LossScreens, TheHeartScreenSaysWhatARevivalCostsAndReportsTheLoss) {
    struct Case {
        int level;
        std::string tips;
        bool adBadge;
    };
    // Levels 15 and 16 sit on either side of the point where a revival starts to cost an ad; 12 is
    // a second value from the free range.
    for (const Case& c : {Case{12, "Continue for free with 3 more lives.", false},
                          Case{15, "Continue for free with 3 more lives.", false},
                          Case{16, "Watch an ad to revive and continue your game.", true}}) {
        SCOPED_TRACE(c.level);
        // Each pass expects exactly one GameOver sound. Without the clear, the second pass would
        // count two.
        audio.shots.clear();
        LoseHearts(c.level);
        EXPECT_EQ(gameOver->tips->text, c.tips);
        EXPECT_EQ(gameOver->addHeartCount->text, "+3");
        EXPECT_EQ(gameOver->adIcon->ActiveSelf(), c.adBadge);
        EXPECT_EQ(audio.Count("Audio/GameOver"), 1);
        // The strvalue field carries the cause of the loss: "heart" here, "time" when the clock
        // runs out. The level number in the line keeps the cases apart, although the log is not
        // cleared between them.
        EXPECT_TRUE(log.Has("eventName:level_faild pramList:[intvalue:" + std::to_string(c.level) +
                            ":,strvalue:heart:,logmsg::,dublevalue:0]"));
        gameOver->Close();
        Run(0.4);
    }
}

TEST_F(LossScreens, BelowLevelSixteenBothHeartButtonsWorkWithoutAnAd) {
    LoseHearts(12);
    const size_t lines = Manager().Lines().size();
    Tap(gameOver->continueBtn.Get());
    EXPECT_FALSE(gameOver->IsShow());
    EXPECT_EQ(Manager().Heart(), ArrowGameManager::MAX_HEART);
    EXPECT_EQ(Manager().ReviveCount(), 1);
    EXPECT_EQ(Manager().Lines().size(), lines) << "a revive goes on with the same board";
    EXPECT_EQ(audio.Count("Audio/ClickButton"), 1);

    // The revival refilled the hearts, so a full set has to be lost again before the second button
    // can be tried.
    for (int i = 0; i < ArrowGameManager::MAX_HEART; ++i) Manager().OnCollide();
    Run(0.4);
    ASSERT_TRUE(gameOver->IsShow());
    // A restart keeps the level number, so the number cannot prove that one happened. The serial
    // changes when a level starts, and comparing it before and after the tap does.
    const uint64_t serial = Manager().LevelSerial();
    Tap(gameOver->resatrtBtn.Get());
    EXPECT_FALSE(gameOver->IsShow());
    EXPECT_NE(Manager().LevelSerial(), serial) << "the level starts again";
    EXPECT_TRUE(log.Has("eventName:enter_level pramList:[intvalue:12:,strvalue:restart_heart:"));
    EXPECT_EQ(Calls("showVideoAd") + Calls("showInterstitial"), 0);
    EXPECT_EQ(GameData::Get().AdSource, AdSource::None);
}

// The ad's result arrives separately from the tap, through ShowVideoCallBack. Until then the
// screen stays up and AdSource names the request that is waiting. A false result leaves the hearts
// at 0 and the screen open for another try; a true one revives.
TEST_F(LossScreens, FromLevelSixteenARevivalTakesAnAdAndAFailedAdKeepsTheScreen) {
    LoseHearts(18);
    Tap(gameOver->continueBtn.Get());
    EXPECT_EQ(Calls("showVideoAd"), 1);
    EXPECT_EQ(GameData::Get().AdSource, AdSource::Continue);
    EXPECT_TRUE(gameOver->IsShow()) << "waiting for the ad";
    game::AndroidToUnity::ShowVideoCallBack(false);
    EXPECT_TRUE(gameOver->IsShow());
    EXPECT_EQ(Manager().Heart(), 0);
    EXPECT_EQ(TipShown(), "AD is not ready,please try again later");
    Run(2.1);  // past the request cool-down
    Tap(gameOver->continueBtn.Get());
    EXPECT_EQ(Calls("showVideoAd"), 2);
    game::AndroidToUnity::ShowVideoCallBack(true);
    EXPECT_FALSE(gameOver->IsShow());
    EXPECT_EQ(Manager().Heart(), ArrowGameManager::MAX_HEART);
    EXPECT_EQ(Manager().ReviveCount(), 1);
}

TEST_F(LossScreens, ARestartFromLevelSixteenRestartsWhateverTheInterstitialDoes) {
    struct Case {
        const char* name;
        bool coolingDown;
        int interstitials;
    };
    for (const Case& c :
         {Case{"an interstitial that fails", false, 1}, Case{"inside the cool-down", true, 0}}) {
        SCOPED_TRACE(c.name);
        // Both the recorded calls and the SDK's state outlive a pass of the loop. Clearing them
        // lets each case count from zero and begin without a cool-down left by the one before.
        host->calls.clear();
        game::JsbScriptSDK::Reset();
        LoseHearts(18);
        // Starts the cool-down just before the tap, so the restart finds no interstitial allowed.
        if (c.coolingDown) game::JsbScriptSDK::InterstitialAdTrigger();
        const uint64_t serial = Manager().LevelSerial();
        Tap(gameOver->resatrtBtn.Get());
        EXPECT_EQ(Calls("showInterstitial"), c.interstitials);
        // Only a requested interstitial leaves the restart waiting, and its failure is then
        // reported by hand. Inside the cool-down the tap itself has already restarted the level,
        // so there is no result to deliver.
        if (c.interstitials) {
            EXPECT_EQ(Manager().LevelSerial(), serial) << "waiting for the ad";
            EXPECT_EQ(GameData::Get().AdSource, AdSource::Restart);
            game::AndroidToUnity::ShowVideoCallBack(false);
        }
        EXPECT_NE(Manager().LevelSerial(), serial);
        EXPECT_FALSE(gameOver->IsShow());
        Run(0.4);
    }
}

TEST_F(LossScreens, ATimeUpRevivalGivesTheWholeLevelTimeAgain) {
    StartLevel(25);
    // The level's time is its line count times the seconds allowed per line. It is read before the
    // clock runs out, as the same figure is expected on the screen and again after the revival.
    const int full = Manager().AllLineCount() * ArrowGameManager::PER_LINE_TIME;
    const size_t lines = Manager().Lines().size();
    // One second more than the whole time makes sure that the countdown has passed zero.
    Run(full + 1.0, 0.05);
    ASSERT_TRUE(timeUp->IsShow());
    EXPECT_EQ(timeUp->timeTxt->text, "+" + std::to_string(full) + "s");
    EXPECT_EQ(audio.Count("Audio/GameOver"), 1);
    EXPECT_TRUE(log.Has("eventName:level_faild pramList:[intvalue:25:,strvalue:time:"));

    Tap(timeUp->continueBtn.Get());
    EXPECT_EQ(Calls("showVideoAd"), 1) << "no free time, even on an early level";
    EXPECT_EQ(GameData::Get().AdSource, AdSource::ContinueTime);
    game::AndroidToUnity::ShowVideoCallBack(true);
    EXPECT_FALSE(timeUp->IsShow());
    EXPECT_NEAR(hud.Head->RemainingTime(), full, 0.05);
    EXPECT_EQ(Manager().Lines().size(), lines);
    Run(2);
    // A clock that was refilled but left standing would pass the first check. Two seconds later it
    // must have lost two: from 60, for example, it must read about 58.
    EXPECT_NEAR(hud.Head->RemainingTime(), full - 2, 0.1) << "and the clock runs again";
}

TEST_F(LossScreens, ATimeUpRestartIsReportedAsSuch) {
    StartLevel(25);
    Run(Manager().AllLineCount() * ArrowGameManager::PER_LINE_TIME + 1.0, 0.05);
    ASSERT_TRUE(timeUp->IsShow());
    // With the cool-down running, the restart at this level does not wait for an interstitial, so
    // the screen can be checked straight after the tap.
    game::JsbScriptSDK::InterstitialAdTrigger();
    Tap(timeUp->resatrtBtn.Get());
    EXPECT_FALSE(timeUp->IsShow());
    EXPECT_TRUE(log.Has("eventName:enter_level pramList:[intvalue:25:,strvalue:restart_time:"));
}

// The level-passed banner stops taps over the bars while it shows; the money notice, with
// nothing to press, is never the top screen that keys and the back key go to.
TEST_F(LossScreens, TheBannerStopsTapsAndTheMoneyNoticeIsNoTopScreen) {
    StartLevel(5);
    auto* banner = game::NodeManager::GetUI<game::PassLevelNode>();
    auto* theme = game::NodeManager::FindUI<game::ThemeNode>();
    ASSERT_NE(theme, nullptr);
    banner->Open(game::ShowType::None, false);
    Frames(1);
    Tap(hud.Head->themeBtn.Get());
    // Gives the theme screen time to appear, so that a tap which did get through would be noticed.
    Run(0.4);
    EXPECT_FALSE(theme->IsShow()) << "the tap went through the banner to the head bar";
    banner->Close();
    Run(0.4);

    // Over the prop offer, the offer keeps the keys.
    auto* prop = game::NodeManager::GetUI<game::PropNode>();
    prop->Offer(AdSource::HintProp);
    auto* money = game::NodeManager::GetUI<game::ShowMoneyNode>();
    // The notice opens after the offer, so a rule that simply took the latest screen would name
    // the notice instead.
    money->Show(100);
    Frames(2);
    ASSERT_TRUE(money->IsShow());
    EXPECT_EQ(game::NodeManager::TopScreen(), prop);
}

// Adds the guide mask to the loss-screen fixture and points it at the head bar's spin button. The
// mask's action only counts, so a test can tell whether a tap, a drag or a key set it off without
// a real screen opening.
class GuideMask : public LossScreens {
protected:
    void SetUp() override {
        LossScreens::SetUp();
        mask = game::NodeManager::GetUI<game::ClickMaskNode>();
        target = hud.Head->spinBtn->Owner()->GetComponent<engine::ui::RectTransform>();
    }
    // Opens the mask before giving it a target and an action, then waits out the fade. The
    // target's rectangle decides where the hole lies.
    void Show(bool useRect, bool forwardLeft) {
        mask->Open(game::ShowType::Fade, false);
        mask->SetMaskCenter(
            target, useRect, "Spin here", [this] { ++clicked; }, forwardLeft);
        Run(0.4);
    }
    game::ClickMaskNode* mask = nullptr;
    engine::ui::RectTransform* target = nullptr;
    // A counter instead of a flag, so an action that ran twice for one click would fail the tests.
    int clicked = 0;
};

TEST_F(GuideMask, TheHoleAndTheFingerSitOnTheTarget) {
    const engine::Rect r = target->ScreenRect();
    for (bool useRect : {false, true}) {
        SCOPED_TRACE(useRect);
        // One value drives both options: the first pass has a round hole and a mirrored finger,
        // the second a rectangular hole and a finger with its normal scale.
        Show(useRect, useRect);
        const engine::ui::ScreenMask& m = *mask->clickMask.Get();
        EXPECT_EQ(m.HoleKind,
                  useRect ? engine::render::MaskCmd::Hole::Rect : engine::render::MaskCmd::Hole::Circle);
        EXPECT_NEAR(m.HoleCenter.x, r.x + r.w / 2, 0.5f);
        EXPECT_NEAR(m.HoleCenter.y, r.y + r.h / 2, 0.5f);
        // The hole may be wider than the target but not narrower, so only a lower bound is
        // checked.
        EXPECT_GE(m.HoleSize.x, r.w);
        EXPECT_EQ(mask->guideText->text, "Spin here");
        ASSERT_TRUE(mask->maskFinger->ActiveSelf());
        EXPECT_EQ(mask->maskFinger->LocalScale().x, useRect ? 1.0f : -1.0f) << "mirrored unless forward left";
        mask->Close();
        Run(0.4);
    }
}

TEST_F(GuideMask, OnlyAClickInsideTheTargetGoesThrough) {
    Show(false, false);
    const engine::Vec2 centre = target->ScreenCenter();
    Tap(engine::Vec2{540, 960});
    EXPECT_EQ(clicked, 0) << "outside the hole";
    EXPECT_TRUE(mask->IsShow());
    // A drag that ends back on the target.
    queue.Push(
        engine::input::PointerEvent{0, engine::input::PointerPhase::Down, centre + engine::Vec2{-30, 0}});
    // The press is handled in its own frame, 30 pixels left of the centre, before the pointer
    // moves. The release is on the target, so its position alone would not rule the click out.
    Frames(1);
    queue.Push(engine::input::PointerEvent{0, engine::input::PointerPhase::Move, centre});
    queue.Push(engine::input::PointerEvent{0, engine::input::PointerPhase::Up, centre});
    Frames(1);
    EXPECT_EQ(clicked, 0) << "a drag is not a click";
    // This has to come before the successful tap below: the log keeps its lines, and that tap
    // writes this very message.
    EXPECT_FALSE(log.Has("点击在目标区域内！"));

    Tap(centre);
    EXPECT_EQ(clicked, 1);
    EXPECT_TRUE(log.Has("点击在目标区域内！"));
    EXPECT_FALSE(mask->IsShow());
    EXPECT_FALSE(mask->maskFinger->ActiveSelf());
    // A closed mask must stop taking pointer hits, or it would go on blocking the bars beneath it.
    EXPECT_FALSE(mask->clickMask->RaycastTarget);
    EXPECT_FALSE(log.Has("UI of type SpinNode not found."))
        << "the mask took the tap, not the button under it";
}

TEST_F(GuideMask, TheSpinGuideOpensTheSpinFromTheMask) {
    // Here the head bar sets up the mask itself, so its own text and action are tested instead of
    // the counting action from Show.
    hud.Head->GuideSpin();
    Run(0.4);
    ASSERT_TRUE(mask->IsShow());
    EXPECT_EQ(mask->guideText->text, "Play & spin for rewards");
    EXPECT_EQ(mask->clickMask->HoleKind, engine::render::MaskCmd::Hole::Circle);
    Tap(target->ScreenCenter());
    EXPECT_FALSE(mask->IsShow());
    Run(0.4);
    auto* spin = game::NodeManager::FindUI<game::SpinNode>();
    ASSERT_NE(spin, nullptr);
    EXPECT_TRUE(spin->IsShow()) << "the mask's target opens the wheel";
}

// The back key on each of these screens does what its own way out does, never nothing.
TEST_F(GuideMask, TheBackKeyTakesEachScreensOwnWayOut) {
    game::SpinNode* spin = game::NodeManager::FindUI<game::SpinNode>();
    game::RewardNode* reward = game::NodeManager::FindUI<game::RewardNode>();
    ASSERT_NE(spin, nullptr);
    ASSERT_NE(reward, nullptr);
    struct Case {
        const char* name;
        // Kept as a function so that the screen opens inside the loop, after the level has
        // started, and not while the table is being built.
        std::function<void()> open;
        game::UINode* closed;  // the screen the key must close
        bool restarts;
    };
    const Case cases[] = {
        {"game over: the restart", [this] { LoseHearts(5); }, gameOver, true},
        {"time up: the restart", [this] { hud.Head->TimeUp(); }, timeUp, true},
        {"the result: home", [reward] { reward->Open(game::ShowType::None, true); }, reward, false},
        // Skipped: the guided action does not run (checked below by the click count).
        {"a guide mask: skipped", [this] { Show(false, false); }, mask, false},
        // A guide mask over the wheel with nothing to guide: the key goes on to the wheel.
        {"a mask without a target",
         [this, spin] {
             // The case before this one gave the mask a target. Since no target is set here, the
             // key reaches the wheel only if that earlier target no longer counts.
             spin->Open(game::ShowType::Pop, true);
             mask->Open(game::ShowType::Fade, false);
         },
         spin, false},
        {"a mask whose target is hidden",
         [this, spin] {
             spin->Open(game::ShowType::Pop, true);
             Show(false, false);
             // Hidden after the mask has taken it as its target, so the mask still has a target
             // but nothing visible to guide to.
             target->Owner()->SetActive(false);
         },
         spin, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartLevel(5);
        c.open();
        Run(0.4);
        ASSERT_TRUE(c.closed->IsShow());
        // Read after the screen is open, because LoseHearts starts a level of its own. Any later
        // change comes from the key. Level 5 is low enough for a restart to need no ad, so it
        // happens within the key's frame.
        const uint64_t serial = Manager().LevelSerial();
        PressBack();
        EXPECT_FALSE(c.closed->IsShow());
        EXPECT_EQ(Manager().LevelSerial() != serial, c.restarts);
        EXPECT_EQ(clicked, 0) << "the key never does what a guide points at";
        // Undoes the last case's hiding of the button.
        target->Owner()->SetActive(true);
        // Some cases leave a screen behind, such as the mask over a closed wheel, and it would
        // take the next case's key. The list's type is spelled out because the pointers are of
        // different classes and no common type would be deduced.
        for (game::UINode* n : std::initializer_list<game::UINode*>{mask, spin, reward, gameOver, timeUp})
            if (n->IsShow()) n->Close();
        Run(0.4);
    }
}

// However often the hearts run out or the clock stops while a loss shows, it shows once.
TEST_F(LossScreens, ALossScreenOpensOnce) {
    struct Opens final : engine::IMarkerSink {
        int loss = 0;
        void WriteLine(std::string_view line) override {
            // Both loss screens add to one counter, so a second opening of either would raise it
            // above 1.
            loss += line == "screen_open GameOverNode" || line == "screen_open TimeUpNode";
        }
    } opens;
    engine::SetMarkerSink(&opens);
    LoseHearts(5);
    game::ScreenFlow::Open(game::PlayScreen::GameOver);
    // Running out of time while the heart screen shows must not bring up the other loss screen,
    // nor play the sound again.
    hud.Head->TimeUp();
    Frames(2);
    game::ScreenFlow::Open(game::PlayScreen::GameOver);
    Run(0.4);
    // The sink is a local object, so it has to be detached before the test returns and its address
    // goes stale.
    engine::SetMarkerSink(nullptr);
    EXPECT_EQ(opens.loss, 1);
    EXPECT_TRUE(gameOver->IsShow());
    EXPECT_FALSE(timeUp->IsShow());
    EXPECT_EQ(audio.Count("Audio/GameOver"), 1);
}

TEST_F(GuideMask, AMoveOfMoreThanTenPixelsBetweenDownAndClickIsIgnored) {
    Show(true, true);
    const engine::Vec2 centre = target->ScreenCenter();
    // The events go straight to the mask's handlers, so the distances are exact and no event
    // system decides first what counts as a click.
    engine::ui::PointerEventData e;
    e.Position = centre;
    mask->OnPointerDown(e);
    e.Position = centre + engine::Vec2{0, 11};
    mask->OnPointerClick(e);
    EXPECT_EQ(clicked, 0);
    // The distance is measured from the press at the centre, not from the ignored click: 11 pixels
    // is too far, 9 is accepted. No new press is needed in between.
    e.Position = centre + engine::Vec2{0, 9};
    mask->OnPointerClick(e);
    EXPECT_EQ(clicked, 1);
}

}  // namespace
