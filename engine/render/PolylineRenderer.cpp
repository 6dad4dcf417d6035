/*
 * Turns a component's points and style into one polyline command in window pixels, and feeds the
 * same settings to a state hash. Emit and HashState must be changed together: a setting that Emit
 * reads but HashState skips could alter the picture without altering the hash.
 */
#include "engine/render/PolylineRenderer.h"

#include <algorithm>

namespace engine::render {

void PolylineRenderer::Emit(RenderContext& ctx) const {
    if (Points.size() < 2) return;
    const Affine& m = UseWorldSpace ? ctx.WorldToScreen : ctx.LocalToScreen;
    auto& pts = ctx.ScratchPoints;
    pts.clear();
    for (Vec2 p : Points) pts.push_back(m.Apply(p));
    PolylineCmd cmd;
    cmd.points = ctx.List.AddPoints(pts);
    // Widths are scaled from units to pixels: 0.1 with multiplier 2 at 96 pixels per unit gives
    // 19.2.
    cmd.startWidth = StartWidth * WidthMultiplier * ctx.PixelsPerUnit;
    cmd.endWidth = EndWidth * WidthMultiplier * ctx.PixelsPerUnit;
    if (ColorGradient) {
        cmd.colorKeys = ctx.List.AddColorKeys(ColorGradient->colorKeys);
        cmd.alphaKeys = ctx.List.AddAlphaKeys(ColorGradient->alphaKeys);
        // A gradient overrides StartColor and EndColor, so the command's end colours agree with
        // its keys.
        cmd.startColor = ColorGradient->Evaluate(0);
        cmd.endColor = ColorGradient->Evaluate(1);
    } else {
        cmd.startColor = StartColor;
        cmd.endColor = EndColor;
    }
    cmd.cornerVertices = std::max(CornerVertices, 0);
    cmd.capVertices = std::max(CapVertices, 0);
    cmd.loop = Loop;
    ctx.List.Add(cmd);
}

void PolylineRenderer::HashState(StateHash& hash) const {
    hash.Add(std::span<const Vec2>(Points));
    hash.Add(UseWorldSpace);
    hash.Add(Loop);
    hash.Add(StartWidth);
    hash.Add(EndWidth);
    hash.Add(WidthMultiplier);
    hash.Add(StartColor);
    hash.Add(EndColor);
    // Hashing the presence flag tells a gradient without keys from no gradient.
    hash.Add(ColorGradient.has_value());
    if (ColorGradient) {
        for (const auto& k : ColorGradient->colorKeys) {
            hash.Add(k.color);
            hash.Add(k.time);
        }
        for (const auto& k : ColorGradient->alphaKeys) {
            hash.Add(k.alpha);
            hash.Add(k.time);
        }
    }
    hash.Add(CornerVertices);
    hash.Add(CapVertices);
}

}  // namespace engine::render
