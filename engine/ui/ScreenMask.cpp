/*
 * Draws a mask with an optional hole and tells whether a window pixel lies in that hole.
 * SetHoleFromRect copies the target's bounds once, so it must be called again after the target
 * moves or changes size.
 */
#include "engine/ui/ScreenMask.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine::ui {

void ScreenMask::SetHoleFromRect(RectTransform& target, bool useRect) {
    engine::Rect r = target.ScreenRect();
    HoleKind = useRect ? render::MaskCmd::Hole::Rect : render::MaskCmd::Hole::Circle;
    HoleCenter = {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    // The longer side becomes the diameter: a 100 by 40 target gets a circle 100 across.
    HoleSize = useRect ? Vec2{r.w, r.h} : Vec2{std::max(r.w, r.h), std::max(r.w, r.h)};
}

bool ScreenMask::HoleContains(Vec2 s) const {
    Vec2 d = s - HoleCenter;
    switch (HoleKind) {
        case render::MaskCmd::Hole::None:
            return false;
        case render::MaskCmd::Hole::Circle:
            // HoleSize.x is a diameter, hence the half; points on the edge count as inside.
            return d.Length() <= HoleSize.x * 0.5f;
        case render::MaskCmd::Hole::Rect:
            return d.x >= -HoleSize.x * 0.5f && d.x <= HoleSize.x * 0.5f && d.y >= -HoleSize.y * 0.5f &&
                   d.y <= HoleSize.y * 0.5f;
    }
    return false;
}

void ScreenMask::Emit(UiDrawContext& ctx) const {
    render::MaskCmd cmd;
    cmd.color = FinalColor(ctx.Alpha);
    cmd.hole = HoleKind;
    cmd.center = HoleCenter;
    cmd.size = HoleSize;
    cmd.cornerRadius = HoleCornerRadius;
    ctx.List.Add(cmd);
}

bool ScreenMask::HitTest(Vec2, Vec2) const {
    return true;
}

}  // namespace engine::ui
