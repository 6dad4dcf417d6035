#pragma once
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Timers.h"
#include "game/sdk/models/VynUserModel.h"
#include "game/sdk/utils/VynText.h"

namespace TarvoSDK {

// A stand-in host that answers every call locally with fixed answers and timings (game time).
// The mock and the desktop host share it; only their log prefix and profile differ.
class VynScriptedHost {
public:
    using ProfileSource = std::function<VynUserModel()>;

    // timers: where answers wait, handed in by the composition root or a test. Without
    // them an answer is posted at once (with an error in the log) rather than lost.
    VynScriptedHost(std::string logPrefix, ProfileSource profile, engine::Timers* timers = nullptr);
    ~VynScriptedHost();
    VynScriptedHost(const VynScriptedHost&) = delete;
    VynScriptedHost& operator=(const VynScriptedHost&) = delete;

    VynText HandleCall(const std::string& method, const VynText& requestId, const VynText& jsonParams);

    // The placement named in a parameter text: the text between the first two double quotes
    // after the first colon after "adScene"; empty when any piece is missing.
    static std::string ExtractAdScene(const VynText& jsonParams);

    // The profile answer for "getUserInfo".
    static VynUserModel MockProfile();

    // From now on every ad call is answered with a failure ("<kind>_fail"), so the game's
    // no-ad paths can be tried by hand.
    void SetFailAds(bool fail) { _failAds = fail; }
    // Told at each ad call: the placement and the seconds until its last answer.
    using AdStarted = std::function<void(const std::string& placement, double seconds)>;
    void SetOnAdStarted(AdStarted onAdStarted) { _onAdStarted = std::move(onAdStarted); }

    // The player left the ad playing now: its answers still to come are dropped and the game is
    // told at once that it failed, so no reward is paid. False when no ad is waiting on answers.
    bool SkipAd();

    // Drops answers not yet delivered.
    void CancelPending();
    // Answers wait on these from now on; ones still waiting elsewhere are dropped.
    void SetTimers(engine::Timers* timers);

private:
    struct Answer {
        double Delay;
        std::string Json;
    };
    // The ids the answers wait under (none when they were posted at once).
    std::vector<engine::Timers::Id> Schedule(std::vector<Answer> answers);
    void Log(std::string_view text) const;
    std::string AnswerJson(std::string_view eventName, const VynText& requestId, const std::string& adScene,
                           bool failed = false) const;
    void AnswerAd(std::string_view kind, std::initializer_list<std::pair<double, std::string_view>> events,
                  const VynText& requestId, const VynText& jsonParams);

    std::string _prefix;
    ProfileSource _profile;
    engine::Timers* _timers;
    std::set<engine::Timers::Id> _pending;
    bool _failAds = false;
    AdStarted _onAdStarted;
    // The ad playing: the answers it still waits for, and the failure a skip sends instead.
    std::vector<engine::Timers::Id> _adAnswers;
    std::string _adFailJson;
};

}  // namespace TarvoSDK
