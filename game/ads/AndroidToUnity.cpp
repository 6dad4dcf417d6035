/*
 * Brings ad results and host messages back into the game. A result comes either from a direct call
 * to ShowVideoCallBack or from a host message whose JSON is first reduced to a bool.
 * ShowVideoCallBack then picks the screen from GameData::AdSource, which must still hold the
 * placement set before the ad, and clears it at the end. The component side only registers the
 * host methods while its object lives; the result handling itself is static and needs no instance.
 */
#include "game/ads/AndroidToUnity.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "game/audio/AudioTools.h"
#include "game/economy/GameData.h"
#include "game/economy/Wallet.h"
#include "game/log/LogTool.h"
#include "game/play/PlayHud.h"
#include "game/sdk/core/VynMessageRouter.h"
#include "game/ui/IAdReceiver.h"
#include "game/ui/NodeManager.h"
#include "game/ui/UIBase.h"

namespace game {
namespace {

// Awake picks these by index and OnDestroy walks the whole list, so the order must match the
// routes there, and a name added here needs a route too.
constexpr const char* kHostMethods[] = {"BalanceCallBack", "ServerVideoCallBack", "ResumeCallBack"};

void ResumeHeadCountdown() {
    if (IHeadBar* head = PlayHud::Head()) head->ResumeCountdown();
}

// One slot for the whole program, created on first use and returned by reference so callers can
// fill or empty it.
std::function<void(bool)>& NextResultListener() {
    static std::function<void(bool)> listener;
    return listener;
}

}  // namespace

// These strings are the keys NodeManager looks screens up by, so renaming a screen means changing
// its entry here. Several placements can share a screen, which then has to tell them apart itself.
std::string_view AndroidToUnity::ReceiverName(AdSource source) {
    switch (source) {
        case AdSource::Claim:
        case AdSource::Close:
            return "RewardNodeForce";
        case AdSource::FlyReward:
        case AdSource::OnlineRewaard:
            return "HeadBar";
        case AdSource::Spin:
            return "SpinNode";
        case AdSource::BuySkin:
            return "ThemeNode";
        case AdSource::Continue:
        case AdSource::Restart:
            return "GameOverNode";
        case AdSource::ContinueTime:
        case AdSource::RestartTime:
            return "TimeUpNode";
        case AdSource::HintProp:
        case AdSource::EraserProp:
        case AdSource::HelperLineProp:
            return "PropNode";
        case AdSource::PlayBeforeLv:
            return "ChallengePage";
        case AdSource::PassLevel:
        case AdSource::None:
            return "";
    }
    return "";
}

// Music and countdown come back whatever the result. The listener is taken out of its slot before
// it runs, so it hears one result and may register another from inside its call.
void AndroidToUnity::ShowVideoCallBack(bool success) {
    GameData& data = GameData::Get();
    if (data.GameBgOn.Value()) AudioTools::PlayBackgroundMusic();
    ResumeHeadCountdown();
    LogTool::Log("ShowVideoCallBack--" + std::string(success ? "True" : "False") + "--AdSource-" +
                 std::string(AdSourceName(data.AdSource)));
    // The desktop's stand-in for the ad goes away with the ad.
    if (auto listener = std::exchange(NextResultListener(), nullptr)) listener(success);
    // In test mode the SkipAd setting replaces the real result for the screen; the log and the
    // listener above have already had the real one.
    if (data.IsTest.Value()) success = data.SkipAd.Value();

    std::string_view receiver = ReceiverName(data.AdSource);
    if (!receiver.empty()) {
        // Missing screens are logged by the registry.
        if (UIBase* screen = NodeManager::GetUI(receiver)) {
            // IAdReceiver is separate from UIBase, so whether a screen takes results is only known
            // at run time.
            if (auto* target = dynamic_cast<IAdReceiver*>(screen))
                target->ShowVideoCallBack(success);
            else
                LogTool::LogError(std::string(receiver) + " does not take ad results.");
        }
    }
    // Cleared last because the log and the receiver lookup read it. A further result with no new
    // placement then reaches no screen.
    data.AdSource = AdSource::None;
}

void AndroidToUnity::OnNextResult(std::function<void(bool)> listener) {
    NextResultListener() = std::move(listener);
}

// The host's text is converted to the game's cash count before it is stored, and the second log
// line reads the stored value back, so the two lines show the amount before and after conversion.
void AndroidToUnity::TxSuccessCallBack(std::string_view str) {
    LogTool::Log("Test--TxSuccessCallBack-------------" + std::string(str) + "--------]");
    GameData& data = GameData::Get();
    Wallet::SetBalance(GameData::CastMeiYuanToCashCount(str), "host_balance");
    LogTool::Log("Test--GameData.CashCount-------------" + fmt::format("{}", data.CashCount.Value()) +
                 "--------]");
    if (IHeadBar* head = PlayHud::Head()) head->UpdateMoneyTxt();
}

void AndroidToUnity::BalanceCallBack(const TarvoSDK::VynText& str) {
    TxSuccessCallBack(TarvoSDK::OrEmpty(str));
}

bool AndroidToUnity::ServerSuccess(const TarvoSDK::VynText& json) {
    // Absent or oversized text is refused before any parsing is spent on it.
    if (!json || json->size() > TarvoSDK::kMaxHostText) return false;
    // With exceptions turned off, broken JSON comes back as a discarded value instead of throwing.
    nlohmann::json value = nlohmann::json::parse(*json, nullptr, false);
    if (value.is_discarded()) return false;
    LogTool::Log("服务器发过来的ShowVideoCallBack为" +
                 value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    // Valid JSON can also be a bare number or an array, which has no members to look up.
    if (!value.is_object()) return false;
    auto it = value.find("success");
    if (it == value.end()) return false;
    // Strings are taken without quotes and other types as their JSON text, so "1" and 1 both pass,
    // while true, 1.0 and "01" do not.
    std::string text = it->is_string() ? it->get<std::string>() : it->dump();
    return text == "1";
}

// An answer that cannot be read counts as a failed ad, so the music and countdown still come back.
void AndroidToUnity::ServerVideoCallBack(const TarvoSDK::VynText& json) {
    ShowVideoCallBack(ServerSuccess(json));
}

void AndroidToUnity::ResumeCallBack() {
    ResumeHeadCountdown();
}

void AndroidToUnity::Awake() {
    // Kept as a copy so that OnDestroy unregisters the same name even if the object is renamed
    // meanwhile.
    _routedName = Owner()->Name();
    // The routes hold a handle rather than a plain pointer and check it on each message, so one
    // that arrives after the component is gone does nothing.
    engine::Handle<AndroidToUnity> self = this;
    auto route = [&](const char* method, auto call) {
        TarvoSDK::VynMessageRouter::Register(_routedName, method,
                                             [self, call](const TarvoSDK::VynText& payload) {
                                                 if (AndroidToUnity* receiver = self.Get())
                                                     call(*receiver, payload);
                                             });
    };
    route(kHostMethods[0], [](AndroidToUnity& r, const TarvoSDK::VynText& p) { r.BalanceCallBack(p); });
    route(kHostMethods[1], [](AndroidToUnity& r, const TarvoSDK::VynText& p) { r.ServerVideoCallBack(p); });
    route(kHostMethods[2], [](AndroidToUnity& r, const TarvoSDK::VynText&) { r.ResumeCallBack(); });
}

void AndroidToUnity::OnDestroy() {
    for (const char* method : kHostMethods) TarvoSDK::VynMessageRouter::Unregister(_routedName, method);
}

}  // namespace game
