#pragma once

namespace engine {
class Scene;
class GameObject;
}  // namespace engine

namespace game {

class HeadBar;
class BottomBar;
class KeyNavigator;

struct PlayHudScene {
    engine::GameObject* Canvas = nullptr;
    HeadBar* Head = nullptr;
    BottomBar* Bottom = nullptr;
    engine::GameObject* Help = nullptr;
    KeyNavigator* Keys = nullptr;
};

// The screens above the board: pools, the countdown service, both bars, the tip and effect
// layers and the desktop shortcuts; the bars register with play themselves.
PlayHudScene BuildPlayHud(engine::Scene& scene);

}  // namespace game
