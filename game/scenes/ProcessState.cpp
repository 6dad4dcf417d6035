/*
 * Puts process-wide state back to its start by calling the reset of each class that holds some,
 * beginning with the ad facade.
 */
#include "game/scenes/ProcessState.h"

#include "game/ads/AndroidToUnity.h"
#include "game/ads/JsbScriptSDK.h"
#include "game/audio/AudioTools.h"
#include "game/economy/GameData.h"
#include "game/economy/RewardManager.h"
#include "game/economy/Wallet.h"
#include "game/levels/ChallengeDate.h"
#include "game/play/ArrowGameManager.h"
#include "game/play/FingerManager.h"
#include "game/play/LineGeneratorScene.h"
#include "game/play/PlayHud.h"
#include "game/screens/MainNode.h"
#include "game/sdk/core/VynSDK.h"
#include "game/ui/NodeManager.h"
#include "game/ui/UIBase.h"

namespace game {

// A class that gains static state needs its reset added here, or a test would begin with what the
// one before it left behind.
void ResetProcessState() {
    // The facade first: it cancels its cool-down on timers it still knows.
    JsbScriptSDK::Reset();
    AndroidToUnity::OnNextResult(nullptr);
    TarvoSDK::VynSDK::Reset();
    PlayHud::Reset();
    ArrowGameManager::ResetStatics();
    FingerManager::ResetStatics();
    LineGeneratorScene::ResetStatics();
    MainNode::ResetStatics();
    NodeManager::Reset();
    UIBase::ResetStatics();
    AudioTools::Reset();
    ChallengeSelection::Reset();
    RewardManager::Reset();
    Wallet::Reset();
    GameData::SetProfileSource(nullptr);
    GameData::Reset();
}

}  // namespace game
