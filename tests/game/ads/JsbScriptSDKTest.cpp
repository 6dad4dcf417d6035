/*
 * Exercises the static functions of JsbScriptSDK and checks what reaches the platform host and the
 * log. The fixture resets the SDK, installs a fresh RecordingHost on the bridge and adds a
 * CountdownManager to the scene, so a test starts with an empty call list. Tests then let time
 * pass with Run or Frames and read host->calls, where both the order and the exact JSON text
 * matter.
 */
#include "game/ads/JsbScriptSDK.h"

#include "game/economy/GameData.h"
#include "game/sdk/core/VynBridge.h"
#include "game/ui/CountdownManager.h"
#include "tests/game/screens/ScreenFixture.h"
#include "tests/game/sdk/SdkTestSupport.h"

namespace {

using game::AdType;
using game::JsbScriptSDK;

class JsbScriptSDKTest : public screentest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        TarvoSDK::VynSDK::Reset();
        host = std::make_shared<sdktest::RecordingHost>();
        TarvoSDK::VynBridge::SetHost(host);
        countdowns = scene().Create("CountdownManager")->AddComponent<game::CountdownManager>();
        Frames(1);
    }
    void TearDown() override {
        TarvoSDK::VynSDK::Reset();
        ScreenTest::TearDown();
    }
    // Adds the comparison result, 0 or 1, for each recorded call, so other methods in the list do
    // not disturb the count.
    int Calls(std::string_view method) const {
        int n = 0;
        for (const auto& c : host->calls) n += c.method == method;
        return n;
    }
    std::shared_ptr<sdktest::RecordingHost> host;
    game::CountdownManager* countdowns = nullptr;
};

// The empty fourth argument is missing from the JSON but still shows in the log line as an empty
// logmsg. The whole string is compared, so a changed key order or writing the zero as 0 instead of
// 0.0 fails too.
TEST_F(JsbScriptSDKTest, BuryingPointSendsItsFieldsInOrderAndLeavesOutEmptyTexts) {
    JsbScriptSDK::BuryingPoint("prop_use", 7, "HintProp", "", 0, 3);
    ASSERT_EQ(host->calls.size(), 1u);
    EXPECT_EQ(host->calls[0].method, "trackCustomEvent");
    EXPECT_EQ(
        *host->calls[0].params,
        R"({"eventName":"prop_use","params":{"loglevel":3,"intvalue":7,"dublevalue":0.0,"strvalue":"HintProp"}})");
    EXPECT_TRUE(log.Has(
        "测试上报日志:eventName:prop_use pramList:[intvalue:7:,strvalue:HintProp:,logmsg::,dublevalue:0]"));
}

TEST_F(JsbScriptSDKTest, ASecondRequestWithinTheCoolDownIsDropped) {
    game::GameData::Get().AdSource = game::AdSource::HintProp;
    JsbScriptSDK::ShowVideo(AdType::ComparisonAd);
    Run(1);
    JsbScriptSDK::ShowVideo(AdType::ComparisonAd);
    EXPECT_EQ(Calls("showVideoAd"), 1);
    EXPECT_TRUE(log.Has("广告还在冷却，跳过广告"));
    // Now 2.1 s after the first request. The dropped one at 1 s must not have restarted the
    // cool-down, or this request would be only 1.1 s into it. The other ad type shows that the two
    // share one cool-down.
    Run(1.1);
    JsbScriptSDK::ShowVideo(AdType::InterstitialAd);
    EXPECT_EQ(Calls("showInterstitial"), 1);
}

TEST_F(JsbScriptSDKTest, RewardedRequestsFromLevelSixteenPaceInterstitials) {
    auto& data = game::GameData::Get();
    data.PassCount = 15;
    JsbScriptSDK::ShowVideo(AdType::ComparisonAd);
    EXPECT_EQ(JsbScriptSDK::ADTriggerId(), -1);
    // Gets past the cool-down, otherwise the next request would be dropped before it could start
    // the countdown.
    Run(2.1);
    data.PassCount = 16;
    JsbScriptSDK::ShowVideo(AdType::ComparisonAd);
    int id = JsbScriptSDK::ADTriggerId();
    EXPECT_TRUE(countdowns->IsCountdownRunning(id));
    Run(30);
    // A further request renews the running countdown under its old id: the remaining time is back
    // at ADCd rather than about 30 s short of it.
    JsbScriptSDK::ShowVideo(AdType::ComparisonAd);
    EXPECT_EQ(JsbScriptSDK::ADTriggerId(), id);
    EXPECT_NEAR(countdowns->GetRemainingTime(id), JsbScriptSDK::ADCd, 0.05);
}

TEST_F(JsbScriptSDKTest, VibrationFollowsTheSettingAndTheSymbolTheCountry) {
    JsbScriptSDK::Vibrate();
    game::GameData::Get().VibrateOn = false;
    JsbScriptSDK::Vibrate();
    EXPECT_EQ(Calls("vibrate"), 1);
    // The explicit std::pair on the first element fixes the list's type; the bare braces after it
    // could not be deduced alone.
    for (auto [country, symbol] : {std::pair{"in", "₹"}, {"ID", "$"}, {"mx", "$"}, {"br", "R$"}}) {
        game::GameData::SetCountry(country);
        EXPECT_EQ(JsbScriptSDK::GetUnifyCurrency(), symbol) << country;
    }
}

TEST_F(JsbScriptSDKTest, TheCoolDownRunsOnRealTime) {
    game::GameData::Get().AdSource = game::AdSource::Restart;
    JsbScriptSDK::ShowVideo(AdType::InterstitialAd);
    clock().SetTimeScale(0);  // a paused game must not keep ads locked out
    Frames(125);              // 2.08 s of real time
    EXPECT_FALSE(JsbScriptSDK::IsShowAd());
    JsbScriptSDK::ShowVideo(AdType::InterstitialAd);
    EXPECT_EQ(Calls("showInterstitial"), 2);
}

TEST_F(JsbScriptSDKTest, FeedbackAndTheLegalPagesGoToTheHost) {
    JsbScriptSDK::SubmitFeedback(2, "too hard");
    JsbScriptSDK::PrivacyPolicy();
    JsbScriptSDK::TermsofUse();
    JsbScriptSDK::ReportBalanceStr("$1.00");
    JsbScriptSDK::PostSerVerReward("v2_pass", 100000, 1);
    // Five calls were made, but the last two can only be seen through their log lines, checked
    // below.
    ASSERT_EQ(host->calls.size(), 3u);  // the balance and reward reports send nothing
    EXPECT_EQ(
        *host->calls[0].params,
        R"({"eventName":"submitFeedback","params":{"loglevel":3,"intvalue":2,"dublevalue":0.0,"strvalue":"too hard"}})");
    EXPECT_EQ(host->calls[1].method, "openPrivacyPolicy");
    EXPECT_EQ(host->calls[2].method, "openTermsOfService");
    for (const char* line :
         {"调用PrivacyPolicy", "调用TermsofUse", "调用reportBalanceStr", "postSerVerReward"})
        EXPECT_TRUE(log.Has(line)) << line;
}

}  // namespace
