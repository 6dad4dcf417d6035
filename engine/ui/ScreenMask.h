#pragma once
#include "engine/ui/Graphic.h"

namespace engine::ui {

class RectTransform;

// Darkens the whole window except a round or rectangular hole (the guide mask). As a raycast
// target it catches every pointer, the hole included: the screen that owns it decides what a
// click inside the hole does.
class ScreenMask : public Graphic {
public:
    render::MaskCmd::Hole HoleKind = render::MaskCmd::Hole::Circle;
    Vec2 HoleCenter;  // window pixels
    Vec2 HoleSize;    // window pixels; a circle uses x as its diameter
    float HoleCornerRadius = 0;

    ScreenMask() { color = {0, 0, 0, 0.7f}; }

    // Puts the hole over a rectangle as it shows on screen now.
    void SetHoleFromRect(RectTransform& target, bool useRect);
    bool HoleContains(Vec2 screenPoint) const;

    void Emit(UiDrawContext& ctx) const override;
    bool HitTest(Vec2 localPoint, Vec2 screenPoint) const override;
};

}  // namespace engine::ui
