/*
 * Builds one text command per label: the tagged text is parsed into the context's scratch runs,
 * those go to the draw list, and box and font follow the object's placement.
 */
#include "engine/render/TextRenderer.h"

#include "engine/render/Placement.h"

namespace engine::render {

void TextRenderer::Emit(RenderContext& ctx) const {
    if (Text.empty()) return;
    Placement p = Place(ctx.LocalToScreen, {0, 0});
    ParseRichText(Text, color, Bold, ctx.ScratchRuns);
    TextCmd cmd;
    cmd.runs = AddRichText(ctx.List, Text, ctx.ScratchRuns, ctx.ScratchTextRuns);
    Vec2 size{BoxSize.x * p.scale.x, BoxSize.y * p.scale.y};
    // The box is given by its corner: size 4 by 1 centred on (10, 5) starts at (8, 4.5).
    cmd.box = {p.center.x - size.x * 0.5f, p.center.y - size.y * 0.5f, size.x, size.y};
    cmd.fontSize = FontSize * p.scale.y;
    cmd.hAlign = HorizontalAlign;
    cmd.vAlign = VerticalAlign;
    cmd.rotation = p.rotation;
    ctx.List.Add(cmd);
}

void TextRenderer::HashState(StateHash& hash) const {
    hash.Add(Text);
    hash.Add(FontSize);
    hash.Add(color);
    hash.Add(Bold);
    hash.Add(BoxSize);
    hash.Add(static_cast<int>(HorizontalAlign));
    hash.Add(static_cast<int>(VerticalAlign));
}

}  // namespace engine::render
