#include "engine/ui/SafeArea.h"

#include <algorithm>

#include "engine/platform/Services.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void SafeArea::Apply(int windowWidth, int windowHeight) {
    auto* rt = Owner()->GetComponent<RectTransform>();
    if (!rt || windowWidth <= 0 || windowHeight <= 0) return;
    float w = static_cast<float>(windowWidth), h = static_cast<float>(windowHeight);
    Rect sa = Device().SafeArea();
    // A device may report an area larger than the window or nothing at all: clip, or use it all.
    float x0 = std::clamp(sa.x, 0.f, w), x1 = std::clamp(sa.x + sa.w, 0.f, w);
    float y0 = std::clamp(sa.y, 0.f, h), y1 = std::clamp(sa.y + sa.h, 0.f, h);
    if (x1 - x0 < 1 || y1 - y0 < 1) x0 = 0, x1 = w, y0 = 0, y1 = h;
    // The safe area is y down; anchors are y up.
    Vec2 min{x0 / w, 1 - y1 / h}, max{x1 / w, 1 - y0 / h};
    if (rt->AnchorMin() == min && rt->AnchorMax() == max && rt->SizeDelta() == Vec2{0, 0}) return;
    rt->Stretch();
    rt->SetAnchors(min, max);
    rt->SetAnchoredPosition({0, 0});
}

}  // namespace engine::ui
