#pragma once
#include "engine/render/Renderer.h"

namespace engine::render {

// Vector art drawn without image files: circle, ring, rounded rectangle, triangle, polygon,
// heart, star; filled, or outlined with Outline world units.
class ShapeRenderer : public Renderer {
public:
    ShapeKind Kind = ShapeKind::Circle;
    Vec2 Size{1, 1};          // world units before the object's scale
    float CornerRadius = 0;   // RoundedRect, world units
    float Outline = 0;        // 0 filled; Ring: ring thickness
    int Points = 5;           // Star points, Polygon sides
    float InnerRatio = 0.5f;  // Star
    Color color = Color::White();
    bool UseGradient = false;  // vertical, color at the top to Color2 at the bottom
    Color Color2 = Color::White();
    float FillAmount = 1;  // clockwise from the top
    float Blur = 0;        // Rect and RoundedRect: soft edge, world units (a shadow)

    void Emit(RenderContext& ctx) const override;
    void HashState(StateHash& hash) const override;
};

}  // namespace engine::render
