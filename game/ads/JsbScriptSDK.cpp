/*
 * Starts ads and passes analytics, vibration and legal pages on to the SDK services. ShowVideo
 * opens a cool-down, reports the ad, silences the game and hands the SDK callbacks that all end in
 * DeliverResult. From there the outcome goes to a handler if one is set, else to AndroidToUnity,
 * which resumes what ShowVideo paused. The cool-down flag and the interstitial countdown's id are
 * static, so they outlive any one screen until Reset.
 */
#include "game/ads/JsbScriptSDK.h"

#include <fmt/format.h>

#include "engine/core/FloatText.h"
#include "engine/core/Timers.h"
#include "engine/ui/Text.h"
#include "game/ads/AndroidToUnity.h"
#include "game/audio/AudioTools.h"
#include "game/economy/CurrencySymbols.h"
#include "game/economy/GameData.h"
#include "game/log/LogTool.h"
#include "game/play/ArrowGameManager.h"
#include "game/play/PlayHud.h"
#include "game/sdk/core/VynSDK.h"
#include "game/sdk/services/VynAdsService.h"
#include "game/sdk/services/VynAnalyticsService.h"
#include "game/sdk/services/VynCommonService.h"
#include "game/ui/CountdownManager.h"
#include "game/ui/IChallengeDate.h"
#include "game/ui/NodeManager.h"
#include "game/ui/UIBase.h"

namespace game {
namespace {

// What Reset can drop in one assignment: the override for results, the override for timers and the
// id of the pending cool-down timer.
struct FacadeState {
    JsbScriptSDK::ResultHandler Handler;
    engine::Timers* Timers = nullptr;
    uint64_t CoolTimer = 0;
};

FacadeState& State() {
    static FacadeState state;
    return state;
}

std::string InvariantDouble(double v) {
    return engine::ShortestText(v);
}

// Timers set through SetTimers win over the countdown manager's; null when there are neither, so
// callers must check.
engine::Timers* CoolDownTimers() {
    if (State().Timers) return State().Timers;
    CountdownManager* countdowns = CountdownManager::Instance();
    return countdowns ? &countdowns->GetTimers() : nullptr;
}

}  // namespace

std::string_view AdTypeName(AdType type) {
    switch (type) {
        case AdType::RewardedAd:
            return "RewardedAd";
        case AdType::InterstitialAd:
            return "InterstitialAd";
        case AdType::ComparisonAd:
            return "ComparisonAd";
    }
    return "";
}

void JsbScriptSDK::ShowVideo(AdType adType) {
    // A request during the cool-down ends here, before music, countdown or analytics are touched,
    // and delivers no result.
    if (_isShowAd) {
        LogTool::Log("广告还在冷却，跳过广告");
        return;
    }
    // Runs from the request, not from the ad's close, so a second tap while the ad loads is
    // refused too.
    _isShowAd = true;
    if (engine::Timers* timers = CoolDownTimers())
        State().CoolTimer = timers->After(
            engine::Lifetime::Unowned(), AD_COOL_TIME, [] { _isShowAd = false; }, true);
    // GameData::AdSource has to be set by the caller before this point; its name labels the ad in
    // analytics and in the SDK call.
    GameData& data = GameData::Get();
    const std::string placement(AdSourceName(data.AdSource));
    if (ArrowGameManager::IsChallenge) {
        ChallengeDate date;
        // With no challenge page to ask, the default date is reported.
        if (auto* calendar = dynamic_cast<IChallengeDate*>(NodeManager::GetUI("ChallengePage")))
            date = calendar->SelectedDate();
        // A challenge has no level count, so the day goes in intvalue and the year and month,
        // joined by a slash, in logmsg.
        BuryingPoint("ad_show", date.Day, placement, fmt::format("{}/{}", date.Year, date.Month), 0, 3);
    } else {
        BuryingPoint("ad_show", data.PassCount.Value(), placement, "", 0, 3);
    }
    // Paused before the SDK is called, so that a result delivered straight away still resumes them
    // afterwards.
    AudioTools::StopBackgroundMusic();
    if (IHeadBar* head = PlayHud::Head()) head->PauseCountdown();
    // Applies from 16 passed levels on; at 15 the countdown is left alone. Showing this ad
    // restarts a running interstitial countdown from its beginning, or starts one if none runs.
    if (adType == AdType::ComparisonAd && data.PassCount.Value() > 15) {
        CountdownManager* countdowns = CountdownManager::Instance();
        if (countdowns && countdowns->IsCountdownRunning(_adTriggerId))
            countdowns->ResetCountdown(_adTriggerId);
        else
            InterstitialAdTrigger();
    }
    LogTool::Log("ShowVideo---AdType-" + std::string(AdTypeName(adType)));

    // Shared by the two video kinds. It captures nothing, so it stays valid however long the SDK
    // keeps it.
    auto onFailVideo = [](const std::string&, int, const std::string&) {
        LogTool::Log("广告加载失败，请稍后再试");
        DeliverResult(false);
    };
    // For these ads the close is what reports success, so the game resumes only once the ad has
    // gone.
    auto onCloseVideo = [](const std::string&) {
        LogTool::Log("激励视频关闭");
        DeliverResult(true);
    };
    switch (adType) {
        case AdType::InterstitialAd:
            // Takes no parameters, unlike the video calls, and has its own callbacks because their
            // log texts differ; the outcome ends in DeliverResult all the same.
            TarvoSDK::VynSDK::Ads().ShowInterstitial(
                placement, std::nullopt, [](const std::string& scene) { LogTool::Log("插屏展示: " + scene); },
                [](const std::string&, int code, const std::string&) {
                    LogTool::Log("插屏失败: " + std::to_string(code));
                    DeliverResult(false);
                },
                nullptr,
                [](const std::string&) {
                    LogTool::Log("插屏关闭");
                    DeliverResult(true);
                });
            break;
        case AdType::ComparisonAd: {
            // The level count and placement use the same keys as BuryingPoint.
            TarvoSDK::VynParams params{{"intvalue", data.PassCount.Value()}, {"strvalue", placement}};
            TarvoSDK::VynSDK::Ads().ShowVideoAd(placement, params, nullptr, onFailVideo, nullptr,
                                                onCloseVideo);
            break;
        }
        case AdType::RewardedAd: {
            TarvoSDK::VynParams params{{"intvalue", data.PassCount.Value()}, {"strvalue", placement}};
            TarvoSDK::VynSDK::Ads().ShowRewardedVideo(
                placement, params, nullptr, onFailVideo,
                [](const std::string& scene) { LogTool::Log("插屏展示: " + scene); }, nullptr, onCloseVideo);
            break;
        }
    }
}

void JsbScriptSDK::InterstitialAdTrigger() {
    // The countdown starts only once TRIGGER_LV levels are passed; that count itself is enough.
    if (GameData::Get().PassCount.Value() < TRIGGER_LV) return;
    CountdownManager* countdowns = CountdownManager::Instance();
    if (!countdowns) return;
    IHeadBar* head = PlayHud::Head();
    // The id is kept so ShowVideo can find this countdown again. Without a head bar it runs with
    // no label to show it.
    _adTriggerId = countdowns->StartCountdown(ADCd, 1, nullptr, nullptr, nullptr,
                                              head ? head->AdCountdownLabel() : nullptr);
}

// Writes the event to the log in full, then sends it. The log line shows empty strings as empty
// fields, while the event sent leaves them out.
void JsbScriptSDK::BuryingPoint(std::string_view eventName, int intvalue, std::string_view strvalue,
                                std::string_view logmsg, double dublevalue, int loglevel) {
    std::string line = "测试上报日志:eventName:" + std::string(eventName) +
                       " pramList:[intvalue:" + std::to_string(intvalue) +
                       ":,strvalue:" + std::string(strvalue) + ":,logmsg:" + std::string(logmsg) +
                       ":,dublevalue:" + InvariantDouble(dublevalue) + "]";
    LogTool::Log(line);
    TarvoSDK::VynParams params;
    params.Set("loglevel", loglevel);
    params.Set("intvalue", intvalue);
    params.Set("dublevalue", dublevalue);
    // Only text is dropped when empty; the numbers are sent even at 0, so a 0 does not mean the
    // caller left it out.
    if (!strvalue.empty()) params.Set("strvalue", strvalue);
    if (!logmsg.empty()) params.Set("logmsg", logmsg);
    TarvoSDK::VynSDK::Analytics().TrackCustomEvent(std::string(eventName), params);
}

void JsbScriptSDK::Vibrate() {
    // The player's setting is checked here, so callers need not ask first.
    if (GameData::Get().VibrateOn.Value()) TarvoSDK::VynSDK::Common().Vibrate();
}

// The chosen option travels as intvalue and the player's words as strvalue, so empty words are
// left out of the event.
void JsbScriptSDK::SubmitFeedback(int selectNum, std::string_view des) {
    BuryingPoint("submitFeedback", selectNum, des, "", 0, 3);
}

void JsbScriptSDK::PrivacyPolicy() {
    LogTool::Log("调用PrivacyPolicy");
    TarvoSDK::VynSDK::Common().OpenPrivacyPolicy();
}

void JsbScriptSDK::TermsofUse() {
    LogTool::Log("调用TermsofUse");
    TarvoSDK::VynSDK::Common().OpenTermsOfService();
}

void JsbScriptSDK::ReportBalanceStr(std::string_view /*type*/) {
    LogTool::Log("调用reportBalanceStr");
}

void JsbScriptSDK::PostSerVerReward(std::string_view /*type*/, int /*reward*/, float /*rewardRate*/) {
    LogTool::Log("postSerVerReward");
}

std::string JsbScriptSDK::GetUnifyCurrency() {
    // The game:: prefix is needed: inside the class the bare name finds this method, which takes
    // no country.
    return std::string(game::GetUnifyCurrency(GameData::GetCountry()));
}

void JsbScriptSDK::SetResultHandler(ResultHandler handler) {
    State().Handler = std::move(handler);
}

// A handler replaces the usual delivery rather than adding to it. While one is set, AndroidToUnity
// is not called, so resuming the music and countdown and clearing the placement are up to the
// handler.
void JsbScriptSDK::DeliverResult(bool success) {
    if (State().Handler) {
        State().Handler(success);
        return;
    }
    AndroidToUnity::ShowVideoCallBack(success);
}

// Takes effect at the next lookup. Reset cancels through whichever timers are current then, so a
// change during a cool-down makes it look in a different set from the one holding the timer.
void JsbScriptSDK::SetTimers(engine::Timers* timers) {
    State().Timers = timers;
}

// The timer is cancelled before the state is cleared, since its id and any timers override live
// there. Left running, it could end the cool-down of a later ad early.
void JsbScriptSDK::Reset() {
    if (engine::Timers* timers = CoolDownTimers(); timers && State().CoolTimer)
        timers->Cancel(State().CoolTimer);
    State() = FacadeState{};
    _isShowAd = false;
    // Marks that no interstitial countdown is known.
    _adTriggerId = -1;
}

}  // namespace game
