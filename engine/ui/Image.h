#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace engine::ui {

// A sprite, or with no sprite a vector shape (a plain rectangle by default), filling its
// rectangle. FillAmount cuts it for progress bars and radial timers.
class Image : public Graphic {
public:
    std::string Sprite;  // resource path without extension; empty draws Shape
    render::ShapeKind Shape = render::ShapeKind::Rect;
    float CornerRadius = 0;  // canvas units
    float Outline = 0;       // canvas units; 0 filled
    float Blur = 0;          // canvas units of soft edge, for a shadow behind a panel (Rect, RoundedRect)
    int Points = 5;
    float InnerRatio = 0.5f;
    // A shape can shade from color at the top to BottomColor at the bottom.
    bool Gradient = false;
    Color BottomColor = Color::White();
    enum class FillMethod { None, Horizontal, Vertical, Radial360 };
    FillMethod Fill = FillMethod::None;
    float FillAmount = 1;

    void Emit(UiDrawContext& ctx) const override;
};

}  // namespace engine::ui
