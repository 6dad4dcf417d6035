#pragma once
#include "engine/screens/ScreenCatalogue.h"

namespace game {

// Catalogue builders with sample data: a hard level in its last minute with a heart lost, the
// props with one empty, and a floating tip.
void BuildHeadBarSample(engine::screens::ScreenSample& sample);
void BuildBottomBarSample(engine::screens::ScreenSample& sample);
void BuildTipsNodeSample(engine::screens::ScreenSample& sample);

}  // namespace game
