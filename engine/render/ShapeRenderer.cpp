/*
 * Converts a shape's world-unit fields into one screen-space draw command, and hashes the same
 * fields so that cached groups notice a change.
 */
#include "engine/render/ShapeRenderer.h"

#include <algorithm>

#include "engine/render/Placement.h"

namespace engine::render {

void ShapeRenderer::Emit(RenderContext& ctx) const {
    Placement p = Place(ctx.LocalToScreen, {0, 0});
    // Lengths with no axis of their own use the larger scale: at 50 by 20, an outline of 0.1
    // becomes 5.
    float unit = std::max(p.scale.x, p.scale.y);
    ShapeCmd cmd;
    cmd.kind = Kind;
    cmd.center = p.center;
    cmd.size = {Size.x * p.scale.x, Size.y * p.scale.y};
    cmd.rotation = p.rotation;
    cmd.cornerRadius = CornerRadius * unit;
    cmd.outline = Outline * unit;
    cmd.points = std::max(Points, 3);
    cmd.innerRatio = InnerRatio;
    cmd.color = color;
    cmd.color2 = Color2;
    cmd.gradient = UseGradient;
    cmd.fillAmount = std::clamp(FillAmount, 0.f, 1.f);
    cmd.blur = std::max(Blur, 0.f) * unit;
    ctx.List.Add(cmd);
}

// Hashes the raw fields, before clamping. A new field that Emit reads belongs here too, or
// changing it would not alter the hash.
void ShapeRenderer::HashState(StateHash& hash) const {
    hash.Add(static_cast<int>(Kind));
    hash.Add(Size);
    hash.Add(CornerRadius);
    hash.Add(Outline);
    hash.Add(Points);
    hash.Add(InnerRatio);
    hash.Add(color);
    hash.Add(UseGradient);
    hash.Add(Color2);
    hash.Add(FillAmount);
    hash.Add(Blur);
}

}  // namespace engine::render
