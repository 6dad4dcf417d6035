#include "game/ads/AndroidToUnity.h"

#include <memory>
#include <optional>
#include <string>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioSource.h"
#include "game/economy/GameData.h"
#include "game/hud/HeadBar.h"
#include "game/play/ArrowGameManager.h"
#include "game/screens/AdOverlayNode.h"
#include "game/screens/GameOverNode.h"
#include "game/screens/TimeUpNode.h"
#include "game/sdk/callback/VynCallbackReceiver.h"
#include "game/sdk/core/VynBridge.h"
#include "game/sdk/core/VynMessageRouter.h"
#include "game/sdk/host/VynDesktopHost.h"
#include "game/ui/CountdownManager.h"
#include "game/ui/IAdReceiver.h"
#include "game/ui/IChallengeDate.h"
#include "tests/game/screens/ScreenFixture.h"
#include "tests/game/sdk/SdkTestSupport.h"

namespace {

using game::AdSource;
using game::AdType;
using game::AndroidToUnity;
using game::JsbScriptSDK;

struct Received {
    std::string Screen;
    bool Success;
    AdSource Source;  // the placement while the screen handled it
};
std::vector<Received> g_received;

// Stand-ins registered under the class names the router looks for.
template <class Self>
class Receiver : public game::UIBase, public game::IAdReceiver {
public:
    void ShowVideoCallBack(bool success) override {
        // The placement is copied during the call, because it is back at None by the time a test
        // can look.
        g_received.push_back({ScreenName(), success, game::GameData::Get().AdSource});
    }
};
class RewardNodeForce : public Receiver<RewardNodeForce> {};
class HeadBar : public Receiver<HeadBar> {};
class SpinNode : public Receiver<SpinNode> {};
class ThemeNode : public Receiver<ThemeNode> {};
class GameOverNode : public Receiver<GameOverNode> {};
class TimeUpNode : public Receiver<TimeUpNode> {};
class PropNode : public Receiver<PropNode> {};
class ChallengePage : public Receiver<ChallengePage>, public game::IChallengeDate {
public:
    // A fixed day that AChallengeAdNamesTheSelectedDay expects to find again in the tracked event.
    game::ChallengeDate SelectedDate() const override { return {2026, 12, 30}; }
};

class AndroidToUnityTest : public screentest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        g_received.clear();
        TarvoSDK::VynSDK::Reset();
        countdowns = scene().Create("CountdownManager")->AddComponent<game::CountdownManager>();
        // The object carries AndroidToUnity::ObjectName because host messages are addressed to an
        // object by name, here "AndroidToUnity".
        scene().Create(std::string(AndroidToUnity::ObjectName))->AddComponent<AndroidToUnity>();
        Frames(1);
    }
    void TearDown() override {
        // A static flag that would otherwise stay set for the tests that follow a challenge test.
        game::ArrowGameManager::IsChallenge = false;
        TarvoSDK::VynSDK::Reset();
        ScreenTest::TearDown();
    }
    template <class T>
    T* Add() {
        // Each call makes a new object, and all share the name "screen", so a result can find its
        // receiver only by type.
        return scene().Create("screen")->AddComponent<T>();
    }
    void AddAllReceivers() {
        Add<RewardNodeForce>(), Add<HeadBar>(), Add<SpinNode>(), Add<ThemeNode>();
        Add<GameOverNode>(), Add<TimeUpNode>(), Add<PropNode>(), Add<ChallengePage>();
    }
    // Frames as the app runs them: host messages first, then the engine step.
    void RunPumped(double seconds, double dt = 1.0 / 60) {
        // The small slack absorbs rounding in the summed steps: 60 steps of 1/60 may add up to
        // slightly less than 1, and without it RunPumped(1) could run a 61st frame.
        double end = clock().Time() + seconds - 1e-9;
        while (clock().Time() < end) {
            TarvoSDK::VynMessageRouter::Pump();
            rig.engine.Step(dt);
        }
        // Delivers what the last step posted; otherwise it would wait for the next call and a
        // check made right after this one would miss it.
        TarvoSDK::VynMessageRouter::Pump();
    }
    game::CountdownManager* countdowns = nullptr;
};

TEST_F(AndroidToUnityTest, EveryPlacementReachesItsScreenAndTheSourceRestsAtNone) {
    AddAllReceivers();
    // An empty name marks a placement with no screen to tell: nothing may be received, yet the
    // source must still return to None.
    const std::vector<std::pair<AdSource, std::string>> table = {
        {AdSource::Claim, "RewardNodeForce"},      {AdSource::Close, "RewardNodeForce"},
        {AdSource::FlyReward, "HeadBar"},          {AdSource::Spin, "SpinNode"},
        {AdSource::OnlineRewaard, "HeadBar"},      {AdSource::BuySkin, "ThemeNode"},
        {AdSource::Continue, "GameOverNode"},      {AdSource::ContinueTime, "TimeUpNode"},
        {AdSource::HintProp, "PropNode"},          {AdSource::EraserProp, "PropNode"},
        {AdSource::HelperLineProp, "PropNode"},    {AdSource::PassLevel, ""},
        {AdSource::Restart, "GameOverNode"},       {AdSource::RestartTime, "TimeUpNode"},
        {AdSource::PlayBeforeLv, "ChallengePage"}, {AdSource::None, ""},
    };
    for (const auto& [source, screen] : table) {
        SCOPED_TRACE(std::string(game::AdSourceName(source)));
        g_received.clear();
        // Set for each row, since the previous call left it at None.
        game::GameData::Get().AdSource = source;
        AndroidToUnity::ShowVideoCallBack(true);
        if (screen.empty()) {
            EXPECT_TRUE(g_received.empty());
        } else {
            ASSERT_EQ(g_received.size(), 1u);
            EXPECT_EQ(g_received[0].Screen, screen);
            EXPECT_TRUE(g_received[0].Success);
            EXPECT_EQ(g_received[0].Source, source);  // the screen still reads its placement
        }
        EXPECT_EQ(game::GameData::Get().AdSource, AdSource::None);
    }
    EXPECT_TRUE(log.Has("ShowVideoCallBack--True--AdSource-PlayBeforeLv"));
}

// No receiver is added here. The source must be cleared all the same, or a later result would be
// credited to the old placement.
TEST_F(AndroidToUnityTest, AMissingScreenIsLoggedAndTheResultDropped) {
    game::GameData::Get().AdSource = AdSource::Spin;
    AndroidToUnity::ShowVideoCallBack(true);
    EXPECT_TRUE(log.Has("UI of type SpinNode not found."));
    EXPECT_EQ(game::GameData::Get().AdSource, AdSource::None);
}

TEST_F(AndroidToUnityTest, TheGamesOwnScreensTakeTheirPlacements) {
    game::HeadBar::Create(canvas->Owner());
    game::GameOverNode::Create(canvas->Owner());
    game::TimeUpNode::Create(canvas->Owner());
    Frames(1);
    for (AdSource source : {AdSource::OnlineRewaard, AdSource::Restart, AdSource::RestartTime}) {
        SCOPED_TRACE(std::string(game::AdSourceName(source)));
        game::GameData::Get().AdSource = source;
        AndroidToUnity::ShowVideoCallBack(false);
        EXPECT_FALSE(log.Has("does not take ad results"));
    }
    game::GameData::Get().AdSource = AdSource::OnlineRewaard;
    AndroidToUnity::ShowVideoCallBack(true);
    EXPECT_TRUE(log.Has("postSerVerReward"));  // the bar's gift path ran
}

TEST_F(AndroidToUnityTest, TestModeReplacesTheResultWithTheSkipAdSwitch) {
    Add<PropNode>();
    struct Case {
        bool isTest, skipAd, result, delivered;
    };
    // Outside test mode the result passes through whatever SkipAd says: {false, true, false}
    // delivers false. In test mode SkipAd is delivered and the result ignored: {true, true, false}
    // delivers true.
    for (auto c : {Case{false, true, false, false}, Case{false, false, true, true},
                   Case{true, true, false, true}, Case{true, false, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.isTest << c.skipAd << c.result);
        auto& data = game::GameData::Get();
        data.IsTest = c.isTest;
        data.SkipAd = c.skipAd;
        data.AdSource = AdSource::HintProp;
        g_received.clear();
        AndroidToUnity::ShowVideoCallBack(c.result);
        ASSERT_EQ(g_received.size(), 1u);
        EXPECT_EQ(g_received[0].Success, c.delivered);
    }
}

TEST_F(AndroidToUnityTest, AServerResultSucceedsOnlyForTheTextOne) {
    Add<GameOverNode>();
    // The number 1 and the string "1" both read as the text 1. The values true and 1.0 do not,
    // though they might pass as a truth value or a number. A missing field, a non-object, broken
    // text and null count as failures too.
    const std::vector<std::pair<TarvoSDK::VynText, bool>> cases = {
        {R"({"success": 1})", true},
        {R"({"success": "1"})", true},
        {R"({"success": true})", false},
        {R"({"success": 1.0})", false},
        {R"({"success": ""})", false},
        {R"({"other": 1})", false},
        {"[1]", false},
        {"not json", false},
        {std::nullopt, false},
    };
    for (const auto& [json, success] : cases) {
        SCOPED_TRACE(json.value_or("<null>"));
        g_received.clear();
        game::GameData::Get().AdSource = AdSource::Continue;
        TarvoSDK::VynMessageRouter::Post("AndroidToUnity", "ServerVideoCallBack", json);
        TarvoSDK::VynMessageRouter::Pump();
        // A bad answer is still delivered, as a refusal, so the waiting screen is not left without
        // a result.
        ASSERT_EQ(g_received.size(), 1u);
        EXPECT_EQ(g_received[0].Success, success);
    }
    // The posted text has a space after the colon and the logged one has none: the log shows the
    // parsed JSON written out again, not the raw message.
    EXPECT_TRUE(log.Has("服务器发过来的ShowVideoCallBack为{\"success\":1}"));
}

TEST_F(AndroidToUnityTest, TheHostsBalanceBecomesTheCashCount) {
    auto& data = game::GameData::Get();
    data.Country = "us";
    TarvoSDK::VynMessageRouter::Post("AndroidToUnity", "BalanceCallBack", "2.5");
    TarvoSDK::VynMessageRouter::Pump();
    // The expected value comes from the game's own conversion, so this checks that the balance is
    // stored, not the rate. The check for more than zero keeps two zeros from passing as a match.
    EXPECT_FLOAT_EQ(data.CashCount.Value(), game::GameData::CastMeiYuanToCashCount("2.5"));
    EXPECT_GT(data.CashCount.Value(), 0);
    EXPECT_TRUE(log.Has("Test--TxSuccessCallBack-------------2.5--------]"));
    EXPECT_TRUE(log.Has("Test--GameData.CashCount-------------"));
    // Unreadable balances keep the old one.
    float before = data.CashCount.Value();
    TarvoSDK::VynMessageRouter::Post("AndroidToUnity", "BalanceCallBack", "lots");
    TarvoSDK::VynMessageRouter::Pump();
    EXPECT_FLOAT_EQ(data.CashCount.Value(), before);
}

TEST_F(AndroidToUnityTest, AChallengeAdNamesTheSelectedDay) {
    auto host = std::make_shared<sdktest::RecordingHost>();
    TarvoSDK::VynBridge::SetHost(host);
    Add<ChallengePage>();
    game::ArrowGameManager::IsChallenge = true;
    game::GameData::Get().AdSource = AdSource::PlayBeforeLv;
    JsbScriptSDK::ShowVideo(AdType::InterstitialAd);
    ASSERT_FALSE(host->calls.empty());
    // The event must be the first call the host sees. For 2026-12-30 the day goes into intvalue as
    // 30, and year and month into logmsg as "2026/12".
    EXPECT_EQ(host->calls[0].method, "trackCustomEvent");
    EXPECT_EQ(*host->calls[0].params,
              R"({"eventName":"ad_show","params":{"loglevel":3,"intvalue":30,"dublevalue":0.0,)"
              R"("strvalue":"PlayBeforeLv","logmsg":"2026/12"}})");
}

// The whole trip on the desktop: request, the overlay counting down on game time, the host's
// answer through the queue, the screen's result, the overlay gone.
class DesktopAdTest : public AndroidToUnityTest {
protected:
    // skippable: the overlay may tell the host the player left the ad, as the game wires it.
    void Start(bool failAds, bool skippable = false) {
        TarvoSDK::VynDesktopHost::Options options;
        // The host's delays run on the rig's timers, so RunPumped moves an ad forward without real
        // waiting.
        options.Timers = &rig.timers;
        options.FailAds = failAds;
        // Runs only when an ad starts, so it may use host and overlay, which are set further down,
        // through this. skippable is copied because the parameter is gone by then.
        options.OnAdStarted = [this, skippable](const std::string& placement, double seconds) {
            if (skippable)
                overlay->ShowAd(placement, seconds, [this] { skipped = host->SkipAd(); });
            else
                overlay->ShowAd(placement, seconds);
        };
        host = std::make_shared<TarvoSDK::VynDesktopHost>(options);
        TarvoSDK::VynBridge::SetHost(host);
        TarvoSDK::VynCallbackReceiver::AutoCreate();
        overlay = game::AdOverlayNode::Create(canvas->Owner());
        receiver = Add<GameOverNode>();
        // A stub is enough, as the tests look only at the music calls recorded in audio.music.
        std::ofstream(assets / "Audio" / "BGM.wav") << "RIFF";
        scene().Create("BackgroundMusic")->AddComponent<game::AudioSource>();
        game::AudioTools::LoadBackgroundMusic();
    }
    game::AdOverlayNode* overlay = nullptr;
    GameOverNode* receiver = nullptr;
    std::shared_ptr<TarvoSDK::VynDesktopHost> host;
    // Empty until the player leaves an ad; then it holds SkipAd's answer, which tells "never
    // asked" from "asked and refused".
    std::optional<bool> skipped;
};

TEST_F(DesktopAdTest, TheOverlayCountsDownToTheAnswerAndASecondRequestIsDropped) {
    Start(false);
    game::GameData::Get().AdSource = AdSource::Continue;
    JsbScriptSDK::ShowVideo(AdType::ComparisonAd);
    EXPECT_EQ(audio.music, (std::vector<std::string>{"stop"}));
    EXPECT_TRUE(overlay->Playing());
    // The count rounds up: 2 at the start, and 1 after 1.2 seconds, when about 0.8 are left. The
    // answer is in by 2.1 seconds.
    EXPECT_EQ(overlay->SecondsShown(), 2);
    EXPECT_EQ(overlay->countTxt->text, "2 s");
    // The placement is the tester's business: in the log, not on the card.
    EXPECT_TRUE(log.Has("ad stand-in for placement Continue"));
    EXPECT_EQ(overlay->titleTxt->text, game::StringKey::GetWord("AdTitle"));
    EXPECT_EQ(overlay->desTxt->text, game::StringKey::GetWord("AdBody"));
    RunPumped(1);
    JsbScriptSDK::ShowVideo(AdType::ComparisonAd);  // dropped: inside the cool-down
    EXPECT_TRUE(log.Has("广告还在冷却，跳过广告"));
    RunPumped(0.2);
    EXPECT_EQ(overlay->countTxt->text, "1 s");
    EXPECT_FLOAT_EQ(clock().TimeScale(), 1);  // the answer runs on game time
    EXPECT_TRUE(g_received.empty());
    RunPumped(0.9);
    ASSERT_EQ(g_received.size(), 1u);
    EXPECT_TRUE(g_received[0].Success);
    EXPECT_FALSE(overlay->Playing());
    EXPECT_EQ(audio.music, (std::vector<std::string>{"stop", "Audio/BGM"}));
    // Longer than a whole ad, so a second request that had been queued instead of dropped would
    // show up here.
    RunPumped(3);
    EXPECT_EQ(g_received.size(), 1u);  // the dropped request never answers
}

TEST_F(DesktopAdTest, FailingAdsReachTheScreenAsFailures) {
    Start(true);
    game::GameData::Get().AdSource = AdSource::Restart;
    JsbScriptSDK::ShowVideo(AdType::InterstitialAd);
    // A failing ad is shorter: this one is over by 1.05 seconds, while the back-key test finds a
    // working interstitial still playing at 1.9.
    EXPECT_EQ(overlay->SecondsShown(), 1);
    RunPumped(1.05);
    ASSERT_EQ(g_received.size(), 1u);
    EXPECT_FALSE(g_received[0].Success);
    EXPECT_EQ(g_received[0].Source, AdSource::Restart);
    EXPECT_TRUE(log.Has("插屏失败: 3"));
    EXPECT_FALSE(overlay->Playing());
}

// The back key leaves a playing ad at any point: the stand-in goes at once and the screen hears
// one refusal, never the reward the ad would have brought; the host's later answers are dropped.
TEST_F(DesktopAdTest, TheBackKeyLeavesAPlayingAdAsRefused) {
    engine::ui::EventSystem events(rig.scene);
    Start(false, true);
    struct Case {
        AdType type;
        double pressAt;  // seconds into the ad
    };
    const Case cases[] = {
        {AdType::ComparisonAd, 0.1},
        {AdType::RewardedAd, 1.0},
        {AdType::RewardedAd, 2.2},  // after the reward event, before the close
        {AdType::InterstitialAd, 1.9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(game::AdTypeName(c.type)) + " at " + std::to_string(c.pressAt));
        g_received.clear();
        // The cases share one host and overlay, so what the last one left behind is cleared first.
        skipped.reset();
        game::GameData::Get().AdSource = AdSource::Continue;
        JsbScriptSDK::ShowVideo(c.type);
        RunPumped(c.pressAt);
        ASSERT_TRUE(overlay->Playing());
        // At 2.2 seconds the host has already reported the reward, but the screen must not have
        // heard of it, or the refusal would come as a second result.
        ASSERT_TRUE(g_received.empty());
        EXPECT_EQ(events.Back().Press(), engine::ui::BackRoute::Result::Closed);
        EXPECT_EQ(skipped, std::optional<bool>(true));
        EXPECT_FALSE(overlay->Playing()) << "the stand-in goes with the key";
        // About three frames, enough for the refusal to pass through the message queue.
        RunPumped(0.05);
        ASSERT_EQ(g_received.size(), 1u);
        EXPECT_FALSE(g_received[0].Success);
        // Outlasts the ad's remaining events and also the request cool-down, which would otherwise
        // drop the next case's ShowVideo.
        RunPumped(3);
        EXPECT_EQ(g_received.size(), 1u) << "the ad's own answers never arrive";
        EXPECT_FALSE(host->SkipAd()) << "nothing is left to skip";
    }
}

// Where no one can tell the host, the key waits for the ad's own answer.
TEST_F(DesktopAdTest, WithoutAWayToTellTheHostTheKeyWaitsForTheAnswer) {
    engine::ui::EventSystem events(rig.scene);
    // Not skippable, so ShowAd gets no leave callback; the key is then Refused, the overlay stays
    // and the reward still arrives.
    Start(false);
    game::GameData::Get().AdSource = AdSource::Continue;
    JsbScriptSDK::ShowVideo(AdType::ComparisonAd);
    RunPumped(0.5);
    EXPECT_EQ(events.Back().Press(), engine::ui::BackRoute::Result::Refused);
    EXPECT_TRUE(overlay->Playing());
    RunPumped(2.1);
    ASSERT_EQ(g_received.size(), 1u);
    EXPECT_TRUE(g_received[0].Success);
}

}  // namespace
