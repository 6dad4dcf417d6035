/*
 * Turns an image into one draw command: a sprite command when a sprite is named, otherwise a shape
 * command. Both start from the local rectangle, placed on screen by the context's transform, and
 * from the tinted colour with group alpha. Partial fill is passed along with a sprite or a radial
 * shape, but a plain bar is cut here beforehand.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/render/Placement.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Image::Emit(UiDrawContext& ctx) const {
    engine::Rect r = Rect()->LocalRect();
    float fill = std::clamp(FillAmount, 0.f, 1.f);
    Color c = FinalColor(ctx.Alpha);
    // This has to come before the centre is computed, so that the shorter box keeps its left or
    // bottom edge: 200 wide at 0.25 becomes 50 wide from the same x.
    if (Sprite.empty() && fill < 1 && (Fill == FillMethod::Horizontal || Fill == FillMethod::Vertical)) {
        // A plain bar fills from the left or the bottom: draw the shorter box.
        if (Fill == FillMethod::Horizontal)
            r.w *= fill;
        else
            r.h *= fill;
        if (r.w <= 0 || r.h <= 0) return;
    }
    render::Placement p = render::Place(ctx.LocalToScreen, {r.x + r.w * 0.5f, r.y + r.h * 0.5f});
    Vec2 size{r.w * p.scale.x, r.h * p.scale.y};
    if (!Sprite.empty()) {
        render::SpriteCmd cmd;
        cmd.sprite = ctx.List.AddString(Sprite);
        cmd.center = p.center;
        // A mirrored transform is passed on as a negative width.
        cmd.size = {p.mirrored ? -size.x : size.x, size.y};
        cmd.rotation = p.rotation;
        cmd.color = c;
        switch (Fill) {
            case FillMethod::None:
                cmd.fill = render::SpriteCmd::Fill::None;
                break;
            case FillMethod::Horizontal:
                cmd.fill = render::SpriteCmd::Fill::Horizontal;
                break;
            case FillMethod::Vertical:
                cmd.fill = render::SpriteCmd::Fill::Vertical;
                break;
            case FillMethod::Radial360:
                cmd.fill = render::SpriteCmd::Fill::Radial360;
                break;
        }
        cmd.fillAmount = Fill == FillMethod::None ? 1.f : fill;
        ctx.List.Add(cmd);
        return;
    }
    float unit = std::max(p.scale.x, p.scale.y);
    render::ShapeCmd cmd;
    cmd.kind = Shape;
    cmd.center = p.center;
    cmd.size = size;
    cmd.rotation = p.rotation;
    cmd.cornerRadius = CornerRadius * unit;
    cmd.outline = Outline * unit;
    cmd.points = std::max(Points, 3);
    cmd.innerRatio = InnerRatio;
    cmd.color = c;
    // FinalColor covers only the main colour, so the bottom one gets tint and group alpha here;
    // otherwise the two ends would fade differently.
    cmd.color2 = Gradient ? Color{BottomColor.r * Tint.r, BottomColor.g * Tint.g, BottomColor.b * Tint.b,
                                  BottomColor.a * Tint.a * ctx.Alpha}
                          : c;
    cmd.gradient = Gradient;
    // Bars were already shortened above, so a fill below 1 here would cut them twice.
    cmd.fillAmount = Fill == FillMethod::Radial360 ? fill : 1.f;
    cmd.blur = std::max(Blur, 0.f) * unit;
    ctx.List.Add(cmd);
}

}  // namespace engine::ui
