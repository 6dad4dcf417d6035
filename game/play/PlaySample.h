#pragma once

namespace game {

// The play screen in the screen catalogue ("PlayScreen"): a level at rest after its lines grew.
void RegisterPlaySample();

}  // namespace game
