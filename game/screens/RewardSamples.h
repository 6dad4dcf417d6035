#pragma once
#include "engine/screens/ScreenCatalogue.h"

namespace game {

// Catalogue samples of the level-end screens and the coin burst.
void RegisterRewardSamples();

}  // namespace game
