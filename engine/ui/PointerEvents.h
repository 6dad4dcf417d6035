#pragma once
#include <string_view>

#include "engine/core/Math.h"
#include "engine/input/InputEvents.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

namespace engine::ui {

class EventSystem;

// One pointer's state as the handlers see it. Positions are window pixels, y down.
struct PointerEventData {
    int PointerId = 0;
    Vec2 Position;
    Vec2 Delta;             // since the previous event of this pointer
    Vec2 PressPosition;     // where it went down
    double PressTime = 0;   // real seconds on the scene's clock
    float ScrollDelta = 0;  // wheel steps of a scroll event; positive: away from the user
    bool Dragging = false;
    bool EligibleForClick = false;
    GameObject* Hit = nullptr;        // topmost raycast target under the pointer now (may be null)
    Handle<GameObject> PointerPress;  // the object that took the down (or would take the click)
    Handle<GameObject> PointerDrag;   // the object that takes the drag
    EventSystem* System = nullptr;    // the system delivering it
};

// Components implement these to receive pointers. The event goes to the topmost raycast
// target under the pointer, or the nearest ancestor that implements the interface.
struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

// The mouse wheel over the element (the scroll list; the board zooms with it as the fallback).
struct IScrollHandler {
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e) = 0;
};

// The focused element (an input field) gets typed text and keys.
struct IKeyboardHandler {
    virtual ~IKeyboardHandler() = default;
    virtual void OnTextInput(std::string_view utf8) = 0;
    virtual void OnKey(const input::KeyEvent& key) = 0;
    virtual void OnFocusChanged(bool focused) = 0;
};

// A world object that wants pointers the UI did not take: hit-tested through the main camera,
// highest SortingOrder first. Return true when the world point hits it.
struct IWorldPointerTarget {
    virtual ~IWorldPointerTarget() = default;
    virtual bool HitTestWorld(Vec2 worldPoint) const = 0;
    virtual int PointerSortingOrder() const { return 0; }
};

}  // namespace engine::ui
