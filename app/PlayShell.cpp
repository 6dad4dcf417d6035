/*
 * Forwards what play asks for to the game's shared services and keeps no state of its own.
 * ShowInterstitial does not consult InterstitialCoolingDown, so a caller that wants to respect the
 * cooldown has to ask first.
 */
#include "app/PlayShell.h"

#include <string>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/ads/JsbScriptSDK.h"
#include "game/audio/AudioTools.h"
#include "game/economy/GameData.h"
#include "game/hud/FlyMoneyBar.h"
#include "game/hud/HeadBar.h"
#include "game/scenes/ScreenFlow.h"
#include "game/screens/PropNode.h"
#include "game/screens/RewardNodeForce.h"
#include "game/ui/CountdownManager.h"
#include "game/ui/NodeManager.h"
#include "game/ui/UINode.h"

namespace app {

bool PlayShell::OpenScreen(game::PlayScreen screen) {
    return game::ScreenFlow::Open(screen);
}

void PlayShell::BuryingPoint(std::string_view eventName, int intvalue, std::string_view strvalue,
                             std::string_view logmsg, double dublevalue, int loglevel) {
    game::JsbScriptSDK::BuryingPoint(eventName, intvalue, strvalue, logmsg, dublevalue, loglevel);
}

void PlayShell::Vibrate() {
    game::JsbScriptSDK::Vibrate();
}

void PlayShell::PlaySound(std::string_view name, float speed) {
    // The name is relative to the audio folder: "tap" is requested as "Audio/tap".
    game::AudioTools::PlaySimpleAudioEngine("Audio/" + std::string(name), speed);
}

bool PlayShell::InterstitialCoolingDown() {
    game::CountdownManager* countdowns = game::CountdownManager::Instance();
    // Without a countdown manager the answer is false, the same as when no cooldown is running.
    return countdowns && countdowns->IsCountdownRunning(game::JsbScriptSDK::ADTriggerId());
}

void PlayShell::ShowInterstitial() {
    game::JsbScriptSDK::ShowVideo(game::AdType::InterstitialAd);
    game::JsbScriptSDK::InterstitialAdTrigger();
}

void PlayShell::FlyLineCoins(const std::vector<engine::Vec2>& screenPoints, float scale) {
    // With no bar found the coins are dropped; nothing is kept for later.
    if (auto* bar = game::NodeManager::FindUI<game::FlyMoneyBar>()) bar->FlyLineCoins(screenPoints, scale);
}

}  // namespace app
