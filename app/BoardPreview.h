#pragma once
// A level on screen before the full game screens exist: the board of any level drawn with
// the engine's renderers, lines that fly out when tapped or bump when blocked, three hearts,
// and buttons for the next level and a restart. It drives the real board, event system,
// tweens and collector, so it also proves the layers work together in the window.
#include <memory>

namespace engine {
class Scene;
}

namespace app {

struct BoardPreviewOptions {
    int Level = 1;
};

// Builds the preview into the scene (its camera, board and canvas).
void BuildBoardPreview(engine::Scene& scene, const BoardPreviewOptions& options);

}  // namespace app
