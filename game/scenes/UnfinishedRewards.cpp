/*
 * Settles leftover grants in the wallet, then reopens a saved cash offer with the amount stored
 * for it.
 */
#include "game/scenes/UnfinishedRewards.h"

#include <string>

#include "engine/core/Log.h"
#include "game/economy/GameData.h"
#include "game/economy/Wallet.h"
#include "game/log/LogTool.h"
#include "game/screens/RewardNodeForce.h"
#include "game/ui/NodeManager.h"

namespace game {

void ResumeUnfinishedRewards() {
    Wallet::SettleLeftovers();
    GameData& data = GameData::Get();
    const int level = data.PendingRewardLevel.Value();
    // Zero or less means that no offer is waiting.
    if (level <= 0) return;
    engine::log::Info("The cash offer of level " + std::to_string(level) +
                      " was never answered; showing it again");
    // The saved level and cash are not cleared here, so without the screen they stay for a later
    // try.
    if (auto* offer = NodeManager::GetUI<RewardNodeForce>()) offer->Resume(data.PendingRewardCash.Value());
}

}  // namespace game
