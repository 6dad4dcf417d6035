#pragma once

namespace game {

// Once the game's screens exist: pays the grants an earlier run promised but never credited
// (no screen), and shows again the cash offer of a level passed whose offer was never answered.
void ResumeUnfinishedRewards();

}  // namespace game
