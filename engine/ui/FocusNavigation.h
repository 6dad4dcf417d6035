#pragma once
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputEvents.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Selectable.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Selectable;

// The point a key moves to from points[from] along dir (a unit step, y down as window pixels).
// Points within band of each other across dir share a row (Left, Right) or a column (Up,
// Down). The key goes to the nearest point ahead in the same row or column; Up and Down then
// try the nearest within 45 degrees; else it wraps to the start of the next row or column in
// reading order (after the last, the first). So Right alone visits every point, and Left
// walks the same way back. -1 when there is no other point.
int NearestInDirection(std::span<const Vec2> points, int from, Vec2 dir, float band);

// The arrow of a key as a step in window pixels (y down), or nothing for other keys.
std::optional<Vec2> ArrowStep(input::Key key);

// What a key can press under root: active, interactable buttons and toggles, in reading order
// (rows from the top, left to right within a row).
std::vector<Selectable*> FocusableControls(GameObject* root);

// Keyboard focus over the controls of one screen: Tab and Shift+Tab step in reading order,
// the arrows move to the nearest control that way, Enter and Space press the focused one
// through its click handler, so a key press is exactly a tap.
class ControlFocus {
public:
    // Focus on first under root (a screen came on top), or on the first control in reading
    // order when first is null or not under root.
    void SetScope(GameObject* root, Selectable* first);
    void Clear();
    GameObject* Scope() const { return _scope.Get(); }
    Selectable* Focused() const { return _focused.Get(); }
    // True when the key was used.
    bool HandleKey(const input::KeyEvent& key);
    // The controls of the scope as of the last key or SetScope, in reading order.
    std::span<Selectable* const> Controls() const { return _controls; }
    // The focused control's box in window pixels.
    std::optional<Rect> FocusedScreenRect() const;

private:
    Selectable* Refresh();
    Handle<GameObject> _scope;
    Handle<Selectable> _focused;
    std::vector<Selectable*> _controls;
};

}  // namespace engine::ui
