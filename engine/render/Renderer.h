#pragma once
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/RichText.h"
#include "engine/render/StateHash.h"
#include "engine/scene/Affine.h"
#include "engine/scene/Component.h"

namespace engine::render {

// What a world renderer needs to emit its commands: the list, the mapping of its object's
// local space to window pixels, and scratch buffers reused every frame.
struct RenderContext {
    DrawList& List;
    Affine WorldToScreen;
    Affine LocalToScreen;
    float PixelsPerUnit = 1;
    std::vector<Vec2>& ScratchPoints;
    std::vector<RichTextRun>& ScratchRuns;
    std::vector<TextRun>& ScratchTextRuns;
};

// Base of everything drawn in the world. The collector sorts by SortingLayer, then
// SortingOrder, then hierarchy order.
class Renderer : public Component {
public:
    int SortingLayer = 0;
    int SortingOrder = 0;

    virtual void Emit(RenderContext& ctx) const = 0;
    // Feeds everything that changes the pixels (besides the object's transform).
    virtual void HashState(StateHash& hash) const = 0;
};

}  // namespace engine::render
