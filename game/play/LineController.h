#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"
#include "game/board/Tap.h"

namespace engine {
class GameObject;
namespace render {
class PolylineRenderer;
class ShapeRenderer;
}  // namespace render
}  // namespace engine

namespace game {

// One line on the board: its polyline and arrow head, what a tap on it does (erase, fly out or
// bump), and its animations: growing in, flying out, being erased, blinking as a hint, shaking.
class LineController : public engine::Component {
public:
    static constexpr double GENERATE_ANIMATION_DURATION = 1.5;
    static constexpr double ShakeTime = 0.5;

    std::vector<engine::Vec2> points;  // local space, head first
    engine::Handle<engine::GameObject> arrow;
    float board = 50;

    void Init(int lineId, bool isSpecial, bool isColor);
    // A tap: the game manager decides the move, the line shows the outcome it hands back.
    void HandleClick();
    void Show(const TapOutcome& outcome);
    void SetColor(engine::Color newColor);
    void RestColor();
    void StartFadeLineColor();
    void StopFadeLineColor();
    // Ends the grow at once (pictures of a board at rest).
    void FinishGrow();
    void PlayLineAnim();
    void PlayEraseAnim();
    void FlyMoney();
    static std::vector<engine::Vec2> SubdivideForRainbow(const std::vector<engine::Vec2>& pts, int minCount);

    int LineId() const { return _lineId; }
    bool IsSpecialLine() const { return _isSpecialLine; }
    bool IsColorLine() const { return _isColorLine; }
    bool IsGenerating() const { return _isGenerating; }
    // Its bump has cost a heart (the game manager keeps the count).
    bool DeductedHeart() const;
    engine::render::PolylineRenderer* Renderer() const { return _lr; }
    engine::render::ShapeRenderer* ArrowSprite() const { return _arrowSp; }
    // The arrow head in world space.
    engine::Vec3 ArrowWorldPosition() const;

private:
    engine::Routine Grow();
    void EndGrow();
    engine::Routine Fly();
    engine::Routine Erase();
    // Consumes the tail by step (fly-out steps 2 and 3); returns what is left of the step.
    void ConsumeTail(float step, float minSegment);
    void Draw(const std::vector<engine::Vec2>& pts);
    void SetArrowDirection(engine::Vec2 direction);
    // Settled lines are drawn from the board's cached picture; moving ones are drawn each frame.
    void SetMoving(bool moving);
    void ApplyAlpha(float alpha);

    engine::render::PolylineRenderer* _lr = nullptr;
    engine::render::ShapeRenderer* _arrowSp = nullptr;
    int _lineId = -1;
    bool _isSpecialLine = false;
    bool _isColorLine = false;
    bool _isGenerating = false;
    float _moveSpeed = 30;
    engine::Tween _fadeTween;
    engine::Tween _shakeTween;
    std::vector<engine::Vec2> _drawBuffer;
};

}  // namespace game
