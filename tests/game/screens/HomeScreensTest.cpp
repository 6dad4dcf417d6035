/*
 * Runs the home screen and the screens around it on a test engine: loading bar, tabs, calendar,
 * settings, feedback, rating, result and developer screens. Most tests go through Home, which
 * creates the main screen and runs frames until the profile has been read; taps, keys and typed
 * text are then queued and handled in the next frame. Because the mock's answers, the slides and
 * the tips take simulated time, a test has to run enough of it before looking at a result. Effects
 * are read from GameData, the log, the audio record and the tips shown.
 */
#include <gtest/gtest.h>

#include "game/audio/AudioSource.h"

#include <string>
#include <vector>

#include "engine/input/InputEvents.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "game/economy/GameData.h"
#include "game/levels/ChallengeDate.h"
#include "game/play/ArrowGameManager.h"
#include "game/save/PrefsStore.h"
#include "game/screens/ChallengePage.h"
#include "game/screens/DebugNode.h"
#include "game/screens/FeedbackNode.h"
#include "game/screens/LoginUI.h"
#include "game/screens/MainNode.h"
#include "game/screens/RateNode.h"
#include "game/screens/RewardNode.h"
#include "game/screens/RewardScreens.h"
#include "game/screens/SettingNode.h"
#include "game/screens/SettingPage.h"
#include "game/sdk/core/VynBridge.h"
#include "game/sdk/core/VynEditorMock.h"
#include "game/sdk/core/VynMessageRouter.h"
#include "game/sdk/core/VynSDK.h"
#include "game/ui/PoolManger.h"
#include "game/ui/TipsLayout.h"
#include "tests/game/screens/ScreenFixture.h"

namespace {

using engine::GameObject;
using engine::input::PointerPhase;
using game::GameData;
using game::MainNode;

// The home screens on their own engine, with pointers and keys through the event system and
// the SDK's mock answering on the rig's timers.
class HomeScreensTest : public screentest::ScreenTest {
protected:
    // The mock gets the rig's timers so that its answers come with simulated frames, not real
    // time. This and the other static state set here have to be undone in TearDown.
    void SetUp() override {
        ScreenTest::SetUp();
        TarvoSDK::VynSDK::Reset();
        TarvoSDK::VynEditorMock::SetTimers(&rig.timers);
        GameData::Get().IsTest = true;  // the SDK starts on its mock
        std::ofstream(assets / "Audio" / "BGM.wav") << "RIFF";
        MainNode::ResetStatics();
        game::ArrowGameManager::ResetStatics();
        // SDK messages are pumped before the taps of the same frame, so a tap meets a state that
        // already includes them. The queue is emptied so that no event is delivered twice.
        rig.engine.Hook.Input = [this] {
            TarvoSDK::VynMessageRouter::Pump();
            events.SetWindowSize(1080, 1920);
            events.Process(queue);
            queue.Clear();
        };
        scene().Create("PoolManger")->AddComponent<game::PoolManger>();
        // The music source the scene carries.
        scene().Create(game::AudioTools::MusicObjectName)->AddComponent<game::AudioSource>();
        tips = engine::ui::Build(canvas->Owner(),
                                 engine::ui::Box("TipsLayout").Stretch().With<game::TipsLayout>());
    }
    // A tip with this text is showing.
    bool TipShown(const std::string& text) {
        // Inactive children are skipped, so a tip that has been hidden but still hangs here does
        // not count. The text must match in full.
        for (GameObject* tip : tips->Children())
            if (tip->ActiveSelf())
                if (auto* t = tip->GetComponentInChildren<engine::ui::Text>())
                    if (t->text == text) return true;
        return false;
    }
    // The scene goes first, while the static state its objects use is still there. The mock must
    // let go of the rig's timers, which end with this fixture, and the set date is withdrawn so
    // later tests do not inherit it.
    void TearDown() override {
        rig.scene.Clear();
        TarvoSDK::VynSDK::Reset();
        TarvoSDK::VynEditorMock::SetTimers(nullptr);
        MainNode::ResetStatics();
        game::ArrowGameManager::ResetStatics();
        game::challenge::SetToday(std::nullopt);
        game::ChallengeSelection::Reset();
        ScreenTest::TearDown();
    }
    // A tap at the centre of the object's rectangle, as a finger would give it.
    void Tap(GameObject* o) {
        // A failed assertion here leaves only this helper; the test that called it goes on.
        ASSERT_NE(o, nullptr);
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
    // The home screen once the profile has been read (it opens then).
    MainNode* Home(int passCount) {
        GameData::Get().PassCount = passCount;
        MainNode* main = MainNode::Create(canvas->Owner());
        Frames(2);
        // Waits at most 120 frames, so a profile that does not come makes the test fail at its
        // checks instead of hanging. The extra frame afterwards lets the screen open.
        for (int i = 0; i < 120 && !GameData::DataSet(); ++i) Frames(1);
        Frames(1);
        return main;
    }
    float MarkerX(MainNode* m) { return m->selectImage->AnchoredPosition().x; }
    float TabX(MainNode* m, int i) {
        return m->buttons[static_cast<size_t>(i)]
            ->Owner()
            ->GetComponent<engine::ui::RectTransform>()
            ->AnchoredPosition()
            .x;
    }

    engine::ui::EventSystem events{rig.scene};
    engine::input::InputQueue queue;
    GameObject* tips = nullptr;
};

TEST_F(HomeScreensTest, LoadingFlagStopsAtTheBarsEndAndAsksForTheGameOnce) {
    std::vector<std::pair<std::string, float>> requests;
    game::LoginUI* ui = game::LoginUI::Create(canvas->Owner());
    // Records the name asked for and where the flag stood at that moment, in place of a real scene
    // change. It captures locals by reference, so it is taken out again below.
    game::LoginUI::SetSceneLoader([&](std::string_view name) {
        requests.emplace_back(std::string(name), ui->loginFlag->AnchoredPosition().x);
    });
    // The flag's position is measured from the middle of the bar, so the bar runs from -w/2 to
    // w/2.
    const float w = ui->loginProgressH->SizeDelta().x;
    std::vector<float> xs;
    for (int i = 0; i < 600; ++i) {
        Frames(1);
        xs.push_back(ui->loginFlag->AnchoredPosition().x);
        ASSERT_LE(xs.back(), w / 2) << "frame " << i;
    }
    game::LoginUI::SetSceneLoader(nullptr);
    // The flag starts still (its first frame moves it by 0) and gains one unit per frame up to 8.
    const std::vector<float> steps{1, 2, 3, 4, 5, 6, 7, 8, 8, 8};
    // xs[0] is the position after the still first frame, so the first difference is 1 and the
    // eighth is the full step of 8.
    for (size_t i = 0; i < steps.size(); ++i) EXPECT_FLOAT_EQ(xs[i + 1] - xs[i], steps[i]) << i;
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].first, "Game");
    // Asked on the first frame the flag is within 20 units of the end, not later.
    EXPECT_GE(requests[0].second, w / 2 - 20);
    // At 8 units a frame the flag stood 8 further back one frame earlier; that place must still be
    // outside the last 20 units, which makes this the first frame inside them.
    EXPECT_LT(requests[0].second - 8, w / 2 - 20);
    // The flag stops within one step of the end, so the gap left is less than 8 units.
    EXPECT_GT(xs.back(), w / 2 - 8);
    // Maps the position from -w/2 .. w/2 to a fill of 0 .. 1; the middle of the bar would give
    // 0.5.
    EXPECT_NEAR(ui->loginFill->FillAmount, (xs.back() + w / 2) / w, 1e-5);
}

TEST_F(HomeScreensTest, SdkStartsOnTheMockAndTheHomeScreenTakesProfileMusicAndFrameRate) {
    GameData::Get().PassCount = 3;
    MainNode* main = MainNode::Create(canvas->Owner());
    // Two frames start the SDK but are too few for the profile to arrive, so the state before
    // opening can be checked.
    Frames(2);
    EXPECT_TRUE(TarvoSDK::VynBridge::UseMock);
    EXPECT_EQ(MainNode::TargetFrameRate(), 0);
    // Its texts are written in the profile's language: it opens once the profile is read.
    EXPECT_FALSE(main->IsOpen());
    Run(1.0);
    EXPECT_TRUE(main->IsOpen());
    EXPECT_EQ(MainNode::TargetFrameRate(), 60);
    EXPECT_TRUE(GameData::DataSet());
    EXPECT_FALSE(audio.music.empty());
    EXPECT_TRUE(log.Has("SDK初始化成功"));
    EXPECT_EQ(main->levelTxt->text, "Level 3");
}

TEST_F(HomeScreensTest, SelectingTheSelectedTabRefreshesItWithoutMovingTheMarker) {
    MainNode* main = Home(25);
    Run(0.5);
    EXPECT_FLOAT_EQ(MarkerX(main), TabX(main, MainNode::HomeTab));
    // The value changes without the screen being told; choosing the tab again is what brings it
    // into the text.
    GameData::Get().PassCount = 31;
    main->SelectButton(MainNode::HomeTab);
    EXPECT_EQ(main->levelTxt->text, "Level 31");
    EXPECT_FALSE(engine::IsTweening(rig.tweens, main->selectImage->Owner()));
    Tap(main->buttons[MainNode::SettingTab]->Owner());
    EXPECT_EQ(main->PageIndex(), MainNode::SettingTab);
    EXPECT_TRUE(engine::IsTweening(rig.tweens, main->selectImage->Owner()));
    Run(0.5);
    EXPECT_FLOAT_EQ(MarkerX(main), TabX(main, MainNode::SettingTab));
    EXPECT_FLOAT_EQ(main->selectImage->Owner()->LocalScale().x, 1.0f);
    EXPECT_TRUE(main->nodePage[2]->ActiveSelf());
    EXPECT_FALSE(main->nodePage[1]->ActiveSelf());
    // A tap on the tab already shown refreshes the settings without a slide.
    Tap(main->buttons[MainNode::SettingTab]->Owner());
    EXPECT_FALSE(engine::IsTweening(rig.tweens, main->selectImage->Owner()));
}

TEST_F(HomeScreensTest, ATabChosenBeforeTheSceneStartsGetsTheMarker) {
    GameData::Get().PassCount = 25;
    MainNode* main = MainNode::Create(canvas->Owner());
    // Not one frame has run yet, so this choice must outlast the screen's own start and the
    // opening that follows the profile.
    main->SelectButton(MainNode::SettingTab);
    Run(0.5);
    EXPECT_FLOAT_EQ(MarkerX(main), TabX(main, MainNode::SettingTab));
    EXPECT_TRUE(main->nodePage[2]->ActiveSelf());
}

TEST_F(HomeScreensTest, ChallengeTabOpensAtLevelTwenty) {
    struct Case {
        int level;
        bool open;
        std::string text;
    };
    // 19 and 20 stand on either side of the limit. A locked tab names the level it opens at, an
    // open one the feature.
    for (const Case& c :
         {Case{1, false, "Level 20"}, Case{19, false, "Level 20"}, Case{20, true, "Challenge"}}) {
        SCOPED_TRACE(c.level);
        MainNode::ResetStatics();
        // Today is not played: the dot shows on the open tab only, a locked one has nothing new.
        game::challenge::SetToday(
            game::Date{std::chrono::year{2026}, std::chrono::March, std::chrono::day{12}});
        MainNode* main = Home(c.level);
        EXPECT_EQ(main->challengeTxt->text, c.text);
        EXPECT_EQ(main->lockImag->ActiveSelf(), !c.open);
        EXPECT_EQ(main->challengeIcon->ActiveSelf(), c.open);
        EXPECT_EQ(main->redPoint->ActiveSelf(), c.open);
        Run(2.1);  // past the last tip's wait
        Tap(main->buttons[MainNode::ChallengeTab]->Owner());
        EXPECT_EQ(main->PageIndex(), c.open ? MainNode::ChallengeTab : MainNode::HomeTab);
        EXPECT_EQ(TipShown(game::StringKey::GetWord("LockedChallengeTips")), !c.open)
            << "the locked tab says when";
        // Opening the calendar already sets the flag, before a day's level is started.
        EXPECT_EQ(game::ArrowGameManager::IsChallenge, c.open);
        rig.scene.Destroy(main->Owner());
        Frames(1);
    }
}

// Today's challenge done, then midnight while home shows: the red dot is back within a minute.
TEST_F(HomeScreensTest, TheChallengeTabsRedDotFollowsTheDateWhileHomeShows) {
    const auto day = [](unsigned d) {
        return game::Date{std::chrono::year{2026}, std::chrono::December, std::chrono::day{d}};
    };
    game::challenge::SetToday(day(30));
    // 30 December 2026 is stored as day 364, so the 31st, day 365, counts as not played.
    GameData::Get().CallengePassLv.Add(game::challenge::DayOfYear(day(30)));
    // Level 20 is the lowest with the tab open, and a locked tab would not show the dot at all.
    MainNode* main = Home(20);
    EXPECT_FALSE(main->redPoint->ActiveSelf());
    game::challenge::SetToday(day(31));
    Run(game::ChallengePage::TodayCheckInterval + 1);
    EXPECT_TRUE(main->redPoint->ActiveSelf());
}

TEST_F(HomeScreensTest, TheCalendarsPlayButtonStartsTodaysChallengeAndHidesHome) {
    game::challenge::SetToday(game::Date{std::chrono::year{2026}, std::chrono::March, std::chrono::day{12}});
    MainNode* main = Home(25);
    Run(0.5);
    Tap(main->buttons[MainNode::ChallengeTab]->Owner());
    auto* page = game::NodeManager::GetUI<game::ChallengePage>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->playGameBtn->Owner()->ActiveInHierarchy());
    const uint64_t serial = game::ArrowGameManager::Instance()->LevelSerial();
    Tap(page->playGameBtn->Owner());
    EXPECT_EQ(game::ArrowGameManager::Instance()->LevelSerial(), serial + 1) << "the day's level started";
    EXPECT_TRUE(game::ArrowGameManager::IsChallenge);
    EXPECT_FALSE(main->IsOpen()) << "the level is not left under the calendar";
}

TEST_F(HomeScreensTest, TheResultScreenLeadsHomeAfterAChallengeAndByItsHomeButton) {
    struct Case {
        bool challenge;
        const char* button;
    };
    MainNode* main = Home(25);
    game::BuildRewardScreens(canvas->Owner());
    Run(0.5);
    auto* result = game::NodeManager::GetUI<game::RewardNode>();
    ASSERT_NE(result, nullptr);
    for (const Case& c : {Case{true, "next"}, Case{false, "home"}}) {
        SCOPED_TRACE(c.button);
        // Home is closed in each pass, so finding it open at the end shows that the button opened
        // it.
        main->Close();
        // The flag decides what the main button of the result screen offers: after a challenge it
        // leads home, otherwise to the next level, and the separate home button is tapped instead.
        game::ArrowGameManager::IsChallenge = c.challenge;
        result->Open(game::ShowType::None, false);
        Run(0.5);
        const auto* label = result->nextBtn->Owner()->Find("label")->GetComponent<engine::ui::Text>();
        EXPECT_EQ(label->text, game::StringKey::GetWord(c.challenge ? "Home" : "NextLevel"));
        Tap((c.challenge ? result->nextBtn : result->backBtn)->Owner());
        Run(0.5);
        EXPECT_FALSE(result->IsShow());
        EXPECT_TRUE(main->IsOpen());
    }
}

TEST_F(HomeScreensTest, SettingsSwitchesApplyAtOnceOnThePageAndThePopup) {
    MainNode* main = Home(2);
    game::SettingNode* popup = game::SettingNode::Create(canvas->Owner());
    Frames(1);
    Tap(main->buttons[MainNode::SettingTab]->Owner());
    auto* page = game::NodeManager::GetUI<game::SettingPage>();
    ASSERT_NE(page, nullptr);
    Run(0.5);
    // Forgets the music that home has started, so the entry checked below comes from the switch.
    audio.music.clear();
    Tap(page->controls.music->Owner());
    EXPECT_FALSE(GameData::Get().GameBgOn);
    // Calling back() on an empty vector is undefined, so this has to stop the test first.
    ASSERT_FALSE(audio.music.empty());
    EXPECT_EQ(audio.music.back(), "stop");
    Tap(page->controls.sound->Owner());
    EXPECT_FALSE(GameData::Get().GameMusicOn);
    Tap(page->controls.vibrate->Owner());
    EXPECT_FALSE(GameData::Get().VibrateOn);
    ASSERT_NE(page->controls.holdToPreview.Get(), nullptr);
    EXPECT_TRUE(page->controls.holdToPreview->IsOn());
    Tap(page->controls.holdToPreview->Owner());
    EXPECT_FALSE(GameData::Get().HoldToPreview);
    // The stored number is 0 for off. A missing entry reads as 1 here, so the check also fails if
    // nothing was saved.
    EXPECT_FALSE(game::PrefsStore::GetInt("HoldToPreview").value_or(1)) << "saved at once";
    // The pop-up shows what the page changed, and turning music back on there plays it.
    main->Close();
    popup->Open(game::ShowType::Pop, true);
    Run(0.5);
    EXPECT_FALSE(popup->controls.music->IsOn());
    EXPECT_FALSE(popup->controls.vibrate->IsOn());
    EXPECT_FALSE(popup->controls.holdToPreview->IsOn());
    Tap(popup->controls.holdToPreview->Owner());
    EXPECT_TRUE(GameData::Get().HoldToPreview);
    Tap(popup->controls.music->Owner());
    EXPECT_TRUE(GameData::Get().GameBgOn);
    EXPECT_NE(audio.music.back(), "stop");
    // The back key closes it as its close button would.
    Back();
    EXPECT_FALSE(popup->IsShow());
}

TEST_F(HomeScreensTest, FeedbackIsHiddenOnAllowListedInstallsAndNeedsAText) {
    GameData::Get().IsWhiteBag = true;
    MainNode* main = Home(2);
    auto* feedback = game::FeedbackNode::Create(canvas->Owner());
    Frames(1);
    // Choosing the tab applies IsWhiteBag to the page; choosing it again below, with the flag
    // turned off, brings the button back without a new page.
    main->SelectButton(MainNode::SettingTab);
    auto* page = game::NodeManager::GetUI<game::SettingPage>();
    EXPECT_FALSE(page->controls.feedbackBtn->ActiveSelf());
    // Compared with the kind of build rather than a fixed value, so the test holds in test and
    // other builds alike.
    EXPECT_EQ(page->controls.debugBtn->ActiveSelf(), game::DebugNode::TestBuild());
    GameData::Get().IsWhiteBag = false;
    main->SelectButton(MainNode::SettingTab);
    ASSERT_TRUE(page->controls.feedbackBtn->ActiveSelf());
    Run(0.5);
    Tap(page->controls.feedbackBtn.Get());
    ASSERT_TRUE(feedback->IsShow());
    Run(2.0);  // tips come at most every 2 s from the start
    GameObject* submit = feedback->ContentNode()->Find("panel/submitBtn");
    Tap(submit);
    EXPECT_TRUE(feedback->IsShow());
    EXPECT_TRUE(TipShown("Please fill in the feedback before submitting"));
    Tap(feedback->ContentNode()->Find("panel/answer3"));
    EXPECT_EQ(feedback->SelectNum(), 3);
    // The text comes in through the real field, as typed.
    Tap(feedback->desInput->Owner());
    // Typed text goes to the field that the tap before it has focused.
    queue.Push(engine::input::TextEvent{"Too hard"});
    Frames(1);
    EXPECT_EQ(feedback->desInput->GetText(), "Too hard");
    Run(2.0);
    Tap(submit);
    EXPECT_FALSE(feedback->IsShow());
    EXPECT_TRUE(TipShown(game::StringKey::GetWord("FeedbackThanks")));
    EXPECT_TRUE(log.Has("eventName:submitFeedback pramList:[intvalue:3:,strvalue:Too hard:"));
}

TEST_F(HomeScreensTest, FiveStarsAskTheHostFewerThankThePlayer) {
    const std::string thanks = "Thank you for your review!";
    Home(2);  // starts the SDK on its mock
    auto* rate = game::RateNode::Create(canvas->Owner());
    Run(1.0);
    // 3 has to come before 5: the log is kept from pass to pass, so after five stars the request
    // to the host would be found in the other pass too.
    for (int stars : {3, 5}) {
        SCOPED_TRACE(stars);
        Run(2.5);  // the previous tip has gone
        rate->Open(game::ShowType::Pop, true);
        Run(0.5);
        Tap(rate->stars[static_cast<size_t>(stars - 1)]->Owner());
        EXPECT_EQ(rate->Rating(), stars);
        // Index 3 is the fourth star, which stays dark for a rating of 3.
        EXPECT_EQ(rate->stars[3]->IsLit(), stars >= 4);
        Tap(rate->ContentNode()->Find("panel/submitBtn"));
        EXPECT_FALSE(rate->IsShow());
        // Fewer than five are thanked at once; five wait for the host's answer.
        EXPECT_EQ(TipShown(thanks), stars < 5);
        EXPECT_EQ(log.Has("[Mock] method=rateApp"), stars == 5);
        // Gives the mock time to answer the five-star request, after which both ratings have led
        // to the same thanks.
        Run(1.5);
        EXPECT_TRUE(TipShown(thanks));
    }
}

TEST_F(HomeScreensTest, DeveloperCountrySetsTheSymbolToo) {
    auto* debug = game::DebugNode::Create(canvas->Owner());
    Frames(1);
    debug->Open(game::ShowType::Fade, false);
    Run(0.5);
    // Sets a known start, since each tap moves on from the current country: from "in" to "us",
    // then to "id". The symbol is a field of its own and has to change with it.
    GameData::SetCountry("in");
    Tap(debug->ContentNode()->Find("panel/country"));
    EXPECT_EQ(GameData::GetCountry(), "us");
    EXPECT_EQ(GameData::Get().MoneyChar, "$");
    Tap(debug->ContentNode()->Find("panel/country"));
    EXPECT_EQ(GameData::GetCountry(), "id");
    EXPECT_EQ(GameData::Get().MoneyChar, "Rp");
    Tap(debug->freeMoneyToggle->Owner());
    EXPECT_FALSE(GameData::Get().GetFreeMoney);
    struct Case {
        const char* text;
        int level;
    };
    // 0 stands for refused input. "12a" is not read as 12, and empty text or a number that is too
    // large gives 0 as well, just as "0" itself does.
    for (const Case& c : {Case{"37", 37}, Case{"0", 0}, Case{"12a", 0}, Case{"", 0}, Case{"999999", 0}})
        EXPECT_EQ(game::DebugNode::ParseLevel(c.text), c.level) << c.text;
}

}  // namespace
