#pragma once
// Turning draw commands into triangles for SDL_RenderGeometry. Pure functions of their input, so
// the tessellation can be checked without a window.
#include <SDL.h>

#include <span>
#include <vector>

#include "engine/render/DrawList.h"

namespace platform::sdl {

struct Mesh {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    void Clear() {
        vertices.clear();
        indices.clear();
    }
};

// Lines are drawn with a disc texture whose edge carries the antialiasing ramp: each straight
// piece samples the disc's middle row, caps and round joins the whole disc. One texture per
// line width keeps the ramp at about one pixel.
int DiscTextureSize(float diameter);
// Alpha of the disc texture at distance d from its centre, radius r.
float DiscCoverage(float d, float r);

struct PolylineInput {
    std::span<const engine::Vec2> points;
    float startWidth = 1, endWidth = 1;
    std::span<const engine::render::ColorKey> colorKeys;
    std::span<const engine::render::AlphaKey> alphaKeys;
    engine::Color startColor, endColor;
    int cornerVertices = 0;
    int capVertices = 0;
    bool loop = false;
};

// Appends the line's quads (texture coordinates into a disc of brushDiameter) to out.
void TessellatePolyline(const PolylineInput& in, float brushDiameter, Mesh& out);
// The colour a line shows at fraction t of its length.
engine::Color PolylineColor(const PolylineInput& in, float t);

// Untextured, antialiased vector shapes.
void TessellateShape(const engine::render::ShapeCmd& shape, Mesh& out);
// The darkened screen with a hole, for a target of the given size.
void TessellateMask(const engine::render::MaskCmd& mask, float width, float height, Mesh& out);

SDL_Color ToSdl(engine::Color c);

}  // namespace platform::sdl
