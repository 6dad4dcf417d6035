#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Timers;
}

namespace game {

enum class AdType { RewardedAd = 0, InterstitialAd = 1, ComparisonAd = 2 };
std::string_view AdTypeName(AdType type);

// The game's one door to ads and analytics: requests ads for the placement stored in
// GameData::AdSource (with a short cool-down against double requests and pacing of
// interstitials), reports analytics events in one shape, and wraps vibration, feedback, the
// legal pages and the currency symbol.
class JsbScriptSDK {
public:
    static constexpr double AD_COOL_TIME = 2;
    static constexpr float ADCd = 135;
    static constexpr int TRIGGER_LV = 16;

    static void ShowVideo(AdType adType);
    static void InterstitialAdTrigger();
    static void BuryingPoint(std::string_view eventName, int intvalue, std::string_view strvalue,
                             std::string_view logmsg, double dublevalue, int loglevel);
    static void Vibrate();
    static void SubmitFeedback(int selectNum, std::string_view des);
    static void PrivacyPolicy();
    static void TermsofUse();
    static void ReportBalanceStr(std::string_view type);
    static void PostSerVerReward(std::string_view type, int reward, float rewardRate);
    static std::string GetUnifyCurrency();

    // The interstitial pacing countdown's id in the countdown service (-1: none yet).
    static int ADTriggerId() { return _adTriggerId; }
    static bool IsShowAd() { return _isShowAd; }

    // Every ad result goes to AndroidToUnity::ShowVideoCallBack unless a handler replaces it
    // (a test that wants the raw results).
    using ResultHandler = std::function<void(bool success)>;
    static void SetResultHandler(ResultHandler handler);
    static void DeliverResult(bool success);

    // The timers that clear the request cool-down (real time); the countdown service's when
    // none is given.
    static void SetTimers(engine::Timers* timers);

    // Tests start clean.
    static void Reset();

private:
    static inline bool _isShowAd = false;
    static inline int _adTriggerId = -1;
};

}  // namespace game
