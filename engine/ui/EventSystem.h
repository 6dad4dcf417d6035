#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/input/InputEvents.h"
#include "engine/scene/Handle.h"
#include "engine/ui/BackRoute.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class Component;
class GameObject;
class Scene;
}  // namespace engine

namespace engine::ui {

class Canvas;

// Turns the frame's input into pointer events for UI elements (and world objects that want
// them). Down, up, click, begin-drag, drag, end-drag and scroll go to the topmost raycast target
// under the pointer and bubble up to the nearest ancestor that handles them. A raycast target
// blocks what lies under it even when it does nothing with the event. Keys and text go to the
// focused element; the back key, when nothing focused takes it, goes to the back route.
class EventSystem {
public:
    // Registers itself as the scene's event system (Component::GetEvents).
    explicit EventSystem(Scene& scene);
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // Distance in window pixels a pressed pointer moves before a drag begins.
    float DragThreshold = 10;

    void SetWindowSize(int width, int height);
    // Handles every event of the queue in arrival order; the caller clears it.
    void Process(const input::InputQueue& queue);

    // Pointers that are down now (touches, or the mouse button), in the order they went down.
    struct Touch {
        int PointerId = 0;
        Vec2 Position;
        Vec2 PressPosition;
        double PressTime = 0;
    };
    std::span<const Touch> Touches() const { return _touches; }
    size_t TouchCount() const { return _touches.size(); }
    const Touch* FindTouch(int pointerId) const;

    // What a pointer at this window pixel would hit: the topmost UI raycast target, else the
    // topmost world pointer target, else the fallback object, else null.
    GameObject* Raycast(Vec2 screen);
    // Only the UI part: is the pointer over a raycast target?
    GameObject* RaycastUI(Vec2 screen);

    // What the latest pointer down hit (null when nothing, or when it is gone), and how many
    // downs there have been: for tools that watch where input goes.
    GameObject* LastDownHit() const { return _lastDownHit.Get(); }
    uint64_t Downs() const { return _downs; }

    // Gets the pointers nothing else took, e.g. the board's own touch handler.
    void SetFallbackTarget(GameObject* object) { _fallback = object; }

    // The element that receives typed text and keys (an input field).
    void SetFocus(Component* component);
    Component* Focus() const { return _focus.Get(); }

    // This frame's key events, for game code (shortcuts, the developer console). Controller
    // buttons arrive here as the keys they stand for (PadKey), marked fromPad.
    std::span<const input::KeyEvent> FrameKeys() const { return _frameKeys; }

    // Lays the canvases out before every queue (an event system with no engine step to lay
    // out). Off in the game: the step lays out each frame, and a queue lays out again only for
    // a resized window or a tree changed since.
    bool LayoutEveryFrame = true;
    // Where Escape and the phone's back key go.
    BackRoute& Back() { return _back; }

    // Forgets every pointer, sending nothing (tests, scene loads).
    void Reset();

    static EventSystem& Main();

    // The key a controller button stands for: the d-pad the arrows, A and Start Enter, B the
    // back key, Select (Back) Tab, Y Shift (hold to see the path), X F1, the shoulders zoom
    // (LB 'o' out, RB 'i' in).
    static input::KeyEvent PadKey(const input::PadButtonEvent& pad);
    // The stick counts as an arrow held once past PressAxis and let go below ReleaseAxis, so a
    // stick resting near the edge does not chatter.
    static constexpr float PressAxis = 0.5f;
    static constexpr float ReleaseAxis = 0.3f;

private:
    struct PointerState {
        PointerEventData Data;
        bool Down = false;
    };
    PointerState& StateFor(int id);
    void OnDown(PointerState& s, Vec2 pos);
    void OnMove(PointerState& s, Vec2 pos);
    void OnUp(PointerState& s, Vec2 pos, bool cancelled);
    void OnWheel(const input::WheelEvent& w);
    void OnKey(const input::KeyEvent& key);
    void OnAxis(const input::PadAxisEvent& axis);
    void RefreshTouches();
    void Layout();

    Scene& _scene;
    int _windowWidth = 1080;
    int _windowHeight = 1920;
    std::vector<PointerState> _pointers;
    std::vector<Touch> _touches;
    std::vector<input::KeyEvent> _frameKeys;
    std::vector<Canvas*> _canvases;
    std::vector<GameObject*> _candidates;
    std::vector<std::pair<IWorldPointerTarget*, GameObject*>> _worldTargets;
    Handle<GameObject> _fallback;
    Handle<GameObject> _lastDownHit;
    uint64_t _downs = 0;
    Handle<Component> _focus;
    BackRoute _back;
    PointerEventData _wheelData;
    std::array<int, 2> _stick{};  // -1, 0, 1 per axis
};

}  // namespace engine::ui
