#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine::ui {

// Shows this object's subtree only inside its rectangle, and lets pointers reach the subtree
// only there (a scroll list's rows, a panel's contents). Clips nest: the inner one is cut by
// the outer one.
class RectClip : public Component {
public:
    // The rectangle in window pixels (axis-aligned bounds of the rectangle as shown).
    Rect ScreenRect() const;
    bool Contains(Vec2 screen) const;
};

}  // namespace engine::ui
