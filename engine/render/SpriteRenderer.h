#pragma once
#include <string>

#include "engine/render/Renderer.h"

namespace engine::render {

// A sprite centred on its object, Size world units before the object's scale.
class SpriteRenderer : public Renderer {
public:
    std::string Sprite = "Sprites/Default";  // resource path without extension
    Color color = Color::White();
    Vec2 Size{1, 1};

    void Emit(RenderContext& ctx) const override;
    void HashState(StateHash& hash) const override;
};

}  // namespace engine::render
