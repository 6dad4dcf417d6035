#pragma once
// The play screen's scene: the main camera, the board and its range rectangle, the game
// manager and the touch input. The bars and screens add themselves on top.
#include "engine/core/Math.h"

namespace engine {
class Scene;
class GameObject;
namespace render {
class Camera;
}
namespace ui {
class Canvas;
class RectTransform;
}  // namespace ui
}  // namespace engine

namespace game {

class ArrowGameManager;
class FingerManager;
class LineGeneratorScene;

struct PlayScene {
    engine::render::Camera* Camera = nullptr;
    engine::ui::Canvas* BoardCanvas = nullptr;
    engine::ui::RectTransform* RangeRect = nullptr;
    engine::GameObject* GridPointPrent = nullptr;
    ArrowGameManager* Manager = nullptr;
    FingerManager* Finger = nullptr;
    LineGeneratorScene* Board = nullptr;
};

// The calm background the board is drawn on, and the colour of the bands beside a wide window.
inline constexpr engine::Color kPlayBackground{0.953f, 0.945f, 0.925f, 1};
inline constexpr engine::Color kPlaySideBars{0.878f, 0.867f, 0.839f, 1};

// Builds it into the scene; call NextLevel on the manager to start playing.
PlayScene BuildPlayScene(engine::Scene& scene);

// The size of the area the board is fitted into, in reference pixels of a 1080 x 1920 canvas.
inline constexpr engine::Vec2 kBoardArea{1000, 1240};

}  // namespace game
