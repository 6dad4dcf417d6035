#include "engine/render/SpriteRenderer.h"

#include "engine/render/Placement.h"

namespace engine::render {

void SpriteRenderer::Emit(RenderContext& ctx) const {
    Placement p = Place(ctx.LocalToScreen, {0, 0});
    SpriteCmd cmd;
    cmd.sprite = ctx.List.AddString(Sprite);
    cmd.center = p.center;
    // A negative width tells the front end to mirror the sprite.
    cmd.size = {Size.x * p.scale.x * (p.mirrored ? -1.f : 1.f), Size.y * p.scale.y};
    cmd.rotation = p.rotation;
    cmd.color = color;
    ctx.List.Add(cmd);
}

void SpriteRenderer::HashState(StateHash& hash) const {
    hash.Add(Sprite);
    hash.Add(color);
    hash.Add(Size);
}

}  // namespace engine::render
