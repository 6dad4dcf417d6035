#pragma once
#include <string>

#include "engine/render/Renderer.h"

namespace engine::render {

// A text label in the world (a wall's counter). Rich-text colour tags apply.
class TextRenderer : public Renderer {
public:
    std::string Text;
    float FontSize = 0.5f;  // world units
    Color color = Color::White();
    bool Bold = false;
    Vec2 BoxSize{4, 1};  // layout box, world units, centred on the object
    HAlign HorizontalAlign = HAlign::Center;
    VAlign VerticalAlign = VAlign::Middle;

    void Emit(RenderContext& ctx) const override;
    void HashState(StateHash& hash) const override;
};

}  // namespace engine::render
