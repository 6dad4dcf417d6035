#pragma once
// What the window shows with --test-scene: lines, shapes, texts in the nine languages and a
// hole mask clipped to a panel, with a marker that follows the pointer and a sound on a key.
// Built with the widget builder on an overlay canvas; Escape leaves through the back route.
namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace app {

// Builds the test scene into the scene and returns its canvas.
engine::GameObject* BuildTestScene(engine::Scene& scene);

}  // namespace app
