/*
 * Gives drawn elements their hit area and the combined state of the canvas groups above them.
 * HitTest relies on HitRect, which needs the rectangle that Awake stores, so neither may run
 * before Awake.
 */
#include "engine/ui/Graphic.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Graphic::Awake() {
    _rect = Owner()->GetOrAddComponent<RectTransform>();
}

engine::Rect Graphic::HitRect() const {
    engine::Rect r = _rect->LocalRect();
    if (MinHitSize <= 0) return r;
    // The bar is in canvas units; a scaled parent (a calendar drawn larger) scales local ones.
    Vec2 k{1, 1};
    if (Canvas* canvas = _rect->GetCanvas()) {
        // With the canvas at scale 1 and this object at 2, k is 0.5, so a minimum of 80 becomes 40
        // local units. A zero scale leaves k at 1 and avoids the division.
        const Vec2 mine = Owner()->LossyScale(), root = canvas->Owner()->LossyScale();
        if (mine.x != 0 && root.x != 0) k.x = root.x / mine.x;
        if (mine.y != 0 && root.y != 0) k.y = root.y / mine.y;
    }
    const float w = MinHitSize * std::fabs(k.x), h = MinHitSize * std::fabs(k.y);
    if (r.w < w) r.x -= (w - r.w) * 0.5f, r.w = w;
    if (r.h < h) r.y -= (h - r.h) * 0.5f, r.h = h;
    return r;
}

bool Graphic::HitTest(Vec2 p, Vec2 /*screenPoint*/) const {
    engine::Rect r = HitRect();
    return p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h;
}

GroupState Graphic::GroupsOf(const GameObject* object) {
    GroupState s;
    for (const GameObject* o = object; o; o = o->Parent()) {
        auto* g = o->GetComponent<CanvasGroup>();
        if (!g || !g->IsActiveAndEnabled()) continue;
        s.Alpha *= g->Alpha;
        s.Interactable = s.Interactable && g->Interactable;
        s.BlocksRaycasts = s.BlocksRaycasts && g->BlocksRaycasts;
        // This group's own values are already in; only those further up are left out. A disabled
        // group is skipped before this and stops nothing.
        if (g->IgnoreParentGroups) break;
    }
    return s;
}

}  // namespace engine::ui
