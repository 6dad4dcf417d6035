#pragma once
#include "engine/screens/ScreenCatalogue.h"

namespace game {

// The wheel over the play colour, opened as the head bar opens it, on a fresh installation's
// first level: the free spin waits, the base prize is $10.00.
void BuildSpinNodeSample(engine::screens::ScreenSample& sample);

}  // namespace game
