/*
 * Gives the clip's rectangle in window pixels, or a default one without a RectTransform, and tests
 * points against it, edges included.
 */
#include "engine/ui/RectClip.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

Rect RectClip::ScreenRect() const {
    auto* rt = Owner()->GetComponent<RectTransform>();
    return rt ? rt->ScreenRect() : Rect{};
}

bool RectClip::Contains(Vec2 s) const {
    Rect r = ScreenRect();
    return s.x >= r.x && s.x <= r.x + r.w && s.y >= r.y && s.y <= r.y + r.h;
}

}  // namespace engine::ui
