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

// A line whose segments all run along the axes, of one width, as the software renderer draws it
// cheaply: in one colour, rectangles with their exact edge coverage (filled, not rasterised as
// triangles); with a gradient, untextured bands of whole pixels across, which the software
// rasteriser fills far faster than textured triangles. Plus a disc at each cap and turn.
struct AxisLine {
    struct Span {
        SDL_Rect rect;
        float coverage;  // 0..1, of every pixel in rect
    };
    std::vector<Span> spans;
    // The rectangles leaving a disc, which lie under it.
    enum Arm : uint8_t { kRight = 1, kLeft = 2, kDown = 4, kUp = 8 };
    struct Disc {
        engine::Vec2 centre;
        uint8_t arms = 0;
        engine::Color color;
    };
    std::vector<Disc> discs;  // each the line's width across
    Mesh gradient;            // instead of spans when the colour changes along the line
    bool uniform = true;
    float width = 0;
    void Clear() {
        spans.clear();
        discs.clear();
        gradient.Clear();
    }
};
// False (out untouched) when the line has a diagonal segment, a changing width or a loop.
bool PlanAxisLine(const PolylineInput& in, AxisLine& out);
// Alpha for a disc pixel (its box [x, x + 1] x [y, y + 1] relative to the centre) drawn over its
// arms, so the two together cover as much as the more covering one: blending both at full
// strength would thicken the antialiased edge where they overlap. alpha: the line's own.
float DiscAlphaOverArms(float x, float y, float diameter, uint8_t arms, float alpha);
// The spans covering a rectangle in fractional pixels: up to 3 x 3 of them.
void AddCoverageSpans(float x0, float y0, float x1, float y1, std::vector<AxisLine::Span>& out);

// Untextured, antialiased vector shapes.
void TessellateShape(const engine::render::ShapeCmd& shape, Mesh& out);
// The darkened screen with a hole, for a target of the given size.
void TessellateMask(const engine::render::MaskCmd& mask, float width, float height, Mesh& out);

SDL_Color ToSdl(engine::Color c);

}  // namespace platform::sdl
