#pragma once
#include <array>
#include <optional>

#include "engine/core/Math.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Pool.h"
#include "engine/scene/Singleton.h"
#include "engine/ui/PointerEvents.h"
#include "game/save/Multicast.h"

namespace engine {
class GameObject;
namespace render {
class Camera;
}
namespace ui {
class Canvas;
}
}  // namespace engine

namespace game {

// The board's touch input: taps on lines, long presses that show a line's exit helper line,
// one-finger camera pans and two-finger pinch zoom of the main camera. It takes the pointers
// nothing on the screens took (the event system's fallback target).
class FingerManager : public engine::Singleton<FingerManager>,
                      public engine::ui::IPointerDownHandler,
                      public engine::ui::IPointerUpHandler,
                      public engine::ui::IPointerClickHandler,
                      public engine::ui::IBeginDragHandler,
                      public engine::ui::IDragHandler {
public:
    static constexpr float MinSize = 10;
    static constexpr float PinchSensitivity = 0.03f;
    static constexpr float PinchDeadZone = 5;
    static constexpr float LongPressDuration = 0.3f;
    static constexpr float LongPressMoveThreshold = 15;
    static constexpr float ClickDurationThreshold = 0.2f;
    // The zoom slider's range and step (the bottom bar shows it).
    static constexpr float MaxSize = 25;
    static constexpr float ZoomStep = 1;
    // How fast the room to pan grows as the view zooms in from the fit (4: all of it from
    // three quarters of the fitted size).
    static constexpr float RecentreRate = 4;

    // False until the first board is laid out.
    bool CanDrag() const { return _canDrag; }
    void SetCanDrag(bool value) { _canDrag = value; }
    // Set while the hint camera move runs: no pan, pinch or zoom.
    bool CameraLocked() const { return _cameraLocked; }
    void LockCamera(bool locked) { _cameraLocked = locked; }
    // The lock of the scene's touch handler; none is never locked.
    static bool IsCameraLocked() { return HasInstance() && Instance()->CameraLocked(); }
    // The guide level's first gesture.
    static inline Multicast<> OnLevel5GestureDetected;

    // The tap bubble's canvas; none shows no bubble.
    engine::Handle<engine::ui::Canvas> uiCanvas;
    // The bubble's template, registered as a prefab; it is 100 canvas units across at scale 1.
    static constexpr const char* BubblePrefab = "ClickBubble";
    static constexpr double BubbleLifetime = 0.3;

    // Hit radius in world units.
    float Range() const;

    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void OnPointerUp(engine::ui::PointerEventData& e) override;
    void OnPointerClick(engine::ui::PointerEventData& e) override;
    void OnBeginDrag(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;

    // A tap on a line: the one call every tap on the board ends in (finger or key); false when
    // no line took it.
    bool TapLine(int lineId);

    void ResetCameraPos();
    void ClampCameraToRangeRect(engine::render::Camera& cam) const;
    // The camera place and size that show the world box lo..hi with a margin inside the board
    // area, no closer than MinSize and no further out than the fitted view, kept by the clamp.
    struct View {
        engine::Vec3 Position;
        float Size = MaxSize;
    };
    std::optional<View> ViewShowing(engine::Vec2 lo, engine::Vec2 hi, float margin) const;
    // The full zoom-out, where the board was fitted.
    static float FitSize();
    void CancelLongPress();
    bool ShouldTriggerLevel5Gesture() const;
    void TriggerLevelGestureEvent();
    // Takes the board's range corners and the camera's start position again (a new window size).
    void ReadCorners();
    // One wheel notch: zooms by the slider's step, like a pinch step.
    void OnWheel(float delta);

    bool IsPinching() const { return _isPinching; }
    bool IsDragging() const { return _isDragging; }
    int LongPressLineId() const { return _longPressLineId; }
    bool LongPressTriggered() const { return _longPressTriggered; }
    const std::array<engine::Vec2, 4>& Corners() const { return _corners; }

    static void ResetStatics();
    // The template behind BubblePrefab: a soft ring with a faint disc, fading as one group.
    static engine::GameObject* BuildClickBubble(engine::Scene& scene, engine::GameObject* parent);

protected:
    void Start() override;
    void Update() override;

private:
    bool _canDrag = false;
    bool _cameraLocked = false;
    engine::render::Camera* MainCamera() const;
    engine::Vec2 ScreenToWorld(engine::Vec2 screen) const;
    void SetCameraSize(float size);
    void ShowClickBubble(engine::Vec2 screen);
    void DrawDebugDot(engine::Vec2 world);

    std::array<engine::Vec2, 4> _corners{};
    bool _haveCorners = false;
    double _pointerDownTime = 0;
    engine::Vec2 _pointerDownScreenPos;
    engine::Vec2 _lastPointerScreenPos;
    engine::Vec2 _dragStartWorldPos;
    engine::Vec3 _initCameraWorldPos{0, 0, -10};
    float _lastPinchDist = 0;
    bool _isPinching = false;
    bool _isDragging = false;
    int _longPressLineId = -1;
    bool _longPressTriggered = false;
    engine::Handle<engine::GameObject> _debugDotRoot;
    // Bubbles are reused: a tap takes one and its fade gives it back.
    std::optional<engine::Pool> _bubbles;
};

}  // namespace game
