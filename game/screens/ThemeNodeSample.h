#pragma once
#include "engine/screens/ScreenCatalogue.h"

namespace game {

// The theme tiles with a few colours unlocked and the fourth selected.
void BuildThemeNodeSample(engine::screens::ScreenSample& sample);

}  // namespace game
