#pragma once

namespace engine {
class Scene;
}

namespace app {

// When the player's progress cannot be saved, the "SaveFailedTips" tip says so, once per
// session; the store logs why, once. Call when the game's screens are built in `scene`.
void ShowSaveFailuresToThePlayer(engine::Scene& scene);
// Before the screens go.
void StopShowingSaveFailures();

}  // namespace app
