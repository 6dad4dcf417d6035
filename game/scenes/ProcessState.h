#pragma once

namespace game {

// Forgets everything the game keeps for the whole process outside a scene and the store: the
// saved values read so far, the reward rules' state, play's flags, the screen registry, the
// sounds found, the ad facade, the challenge date and the host SDK's callbacks and bridge. Tests
// call it between cases so that each one starts as a fresh process would. It never touches the
// store's contents or a scene's objects.
void ResetProcessState();

}  // namespace game
