#pragma once
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Handle.h"
#include "engine/ui/PointerEvents.h"
#include "game/ui/UINode.h"

namespace engine::ui {
class Canvas;
class RectTransform;
class ScreenMask;
class Text;
}  // namespace engine::ui

namespace game {

// The guide mask: darkens the screen except a hole around one control, points a finger at it,
// shows a line of guidance and lets only a click inside that control through.
class ClickMaskNode : public UINode,
                      public engine::ui::IPointerDownHandler,
                      public engine::ui::IPointerClickHandler {
public:
    static constexpr float DragThreshold = 10;  // window pixels

    engine::Handle<engine::ui::ScreenMask> clickMask;
    engine::Handle<engine::ui::Canvas> mainCanvas;
    engine::Handle<engine::GameObject> maskFinger;
    engine::Handle<engine::ui::Text> guideText;

    static ClickMaskNode* Create(engine::GameObject* canvas);

    // Holes the mask around `trans` (a rectangle when useRect, else a circle), shows `text` and
    // the finger, and runs `callBack` when the player clicks inside the target.
    void SetMaskCenter(engine::ui::RectTransform* trans, bool useRect, const std::string& text,
                       std::function<void()> callBack, bool forwardLeft);
    // The finger on the target; mirrored unless forwardLeft.
    void SetFingerPos(engine::ui::RectTransform* trans, bool forwardLeft, bool highLevel);

    // What the mask lets a click through to (null while it guides nothing).
    engine::ui::RectTransform* Target() const { return _targetRectTransform.Get(); }

    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void OnPointerClick(engine::ui::PointerEventData& e) override;

protected:
    void Awake() override;
    void Update() override;
    // The key skips the guide: the mask goes without doing what it pointed at. With nothing left
    // to guide (no target, or one no longer shown) the key goes on to what is below.
    bool ClosesOnBack() const override { return true; }
    void BackClose() override;
    bool PassesBackOn() const override;

private:
    void OnTargetClicked();
    void PlaceGuideText();
    void PutHole();

    engine::Handle<engine::ui::RectTransform> _targetRectTransform;
    std::function<void()> _callBack;
    engine::Vec2 _pointerDownPos;
    bool _useRect = false;
    bool _forwardLeft = false;
    engine::Rect _shownRect;  // the target's rectangle the hole was last put over
};

}  // namespace game
