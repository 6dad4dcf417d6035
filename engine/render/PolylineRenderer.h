#pragma once
#include <optional>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine::render {

// A thick line through points, in the object's local space or in world space. Widths are
// world units (times WidthMultiplier) and do not follow the object's scale.
class PolylineRenderer : public Renderer {
public:
    std::vector<Vec2> Points;
    bool UseWorldSpace = false;
    bool Loop = false;
    float StartWidth = 1;
    float EndWidth = 1;
    float WidthMultiplier = 1;
    Color StartColor = Color::White();
    Color EndColor = Color::White();
    // When set it wins over the two colours (the rainbow line).
    std::optional<Gradient> ColorGradient;
    int CornerVertices = 0;
    int CapVertices = 0;

    void SetPositions(std::vector<Vec2> points) { Points = std::move(points); }
    void SetColors(Color start, Color end) {
        StartColor = start;
        EndColor = end;
    }

    void Emit(RenderContext& ctx) const override;
    void HashState(StateHash& hash) const override;
};

}  // namespace engine::render
