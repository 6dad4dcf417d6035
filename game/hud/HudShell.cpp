/*
 * Turns the plain ints and strings of IPlayShell into calls on static services, keeping no state
 * of its own.
 */
#include "game/hud/HudShell.h"

#include <string>

#include "game/audio/AudioTools.h"
#include "game/hud/CountdownManager.h"
#include "game/screens/NodeManager.h"
#include "game/screens/UINode.h"
#include "game/sdk/JsbScriptSDK.h"

namespace game {

bool HudShell::OpenScreen(std::string_view typeName, int showType, bool showMask) {
    // The cast gives null for a missing screen and for one that is not a UINode; both return false
    // with nothing opened.
    auto* screen = dynamic_cast<UINode*>(NodeManager::GetUI(typeName));
    if (!screen) return false;
    screen->Open(static_cast<ShowType>(showType), showMask);
    return true;
}

void HudShell::BuryingPoint(std::string_view eventName, int intvalue, std::string_view strvalue,
                            std::string_view logmsg, double dublevalue, int loglevel) {
    JsbScriptSDK::BuryingPoint(eventName, intvalue, strvalue, logmsg, dublevalue, loglevel);
}

void HudShell::Vibrate() {
    JsbScriptSDK::Vibrate();
}

void HudShell::PlaySound(std::string_view name, float speed) {
    // Callers pass the name without its folder: "tap" becomes "Audio/tap".
    AudioTools::PlaySimpleAudioEngine("Audio/" + std::string(name), speed);
}

bool HudShell::InterstitialCoolingDown() {
    CountdownManager* countdowns = CountdownManager::Instance();
    // Without a manager the answer is false, as if no cool-down were running.
    return countdowns && countdowns->IsCountdownRunning(JsbScriptSDK::ADTriggerId());
}

void HudShell::ShowInterstitial() {
    // The cool-down is not checked here; callers ask InterstitialCoolingDown first.
    JsbScriptSDK::ShowVideo(AdType::InterstitialAd);
    JsbScriptSDK::InterstitialAdTrigger();
}

}  // namespace game
