#pragma once
#include <array>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine::ui {

class Canvas;

// A rectangle placed in its parent's rectangle by anchors (fractions of the parent), a pivot
// (fraction of itself), an anchored position and a size delta, as UI layout usually works.
// UI space is y up. The object's local position is the pivot's place relative to the parent's
// pivot; when the parent's size changes, the local position follows so that the anchored
// position stays, and tweens of the local position keep working.
class RectTransform : public Component {
public:
    Vec2 AnchorMin() const { return _anchorMin; }
    Vec2 AnchorMax() const { return _anchorMax; }
    Vec2 Pivot() const { return _pivot; }
    Vec2 SizeDelta() const { return _sizeDelta; }
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetSizeDelta(Vec2 v) { _sizeDelta = v; }

    Vec2 AnchoredPosition();
    void SetAnchoredPosition(Vec2 p);

    // Fill the parent: anchors 0,0 to 1,1, no offsets.
    void Stretch(Vec2 offsetMin = {0, 0}, Vec2 offsetMax = {0, 0});
    // Sets sizeDelta so that the rectangle gets this size under the current anchors.
    void SetSize(Vec2 size);

    Vec2 Size() const;
    // In its own local space (origin at the pivot, y up): x, y is the bottom-left corner.
    Rect LocalRect() const;

    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec2, 4> GetWorldCorners();
    // Corners in window pixels (y down), same order; and their bounding box.
    std::array<Vec2, 4> GetScreenCorners();
    Rect ScreenRect();
    Vec2 ScreenCenter();
    bool ContainsScreenPoint(Vec2 screen);
    // A window pixel turned into this rectangle's local space.
    Vec2 ScreenToLocal(Vec2 screen);

    Canvas* GetCanvas() const;

    // Moves the local position along when the parent's rectangle changed. Layout calls it
    // top-down every frame; the getters above call it for their chain.
    void Sync();
    void SyncChain();

protected:
    void Awake() override;

private:
    Vec2 AnchorReference() const;
    Rect ParentRect() const;
    void Rebase(Vec2 anchoredPosition);

    Vec2 _anchorMin{0.5f, 0.5f};
    Vec2 _anchorMax{0.5f, 0.5f};
    Vec2 _pivot{0.5f, 0.5f};
    Vec2 _sizeDelta{100, 100};
    Vec2 _lastReference;
    const void* _lastParent = nullptr;
    // The parent's rectangle, looked up once per parent: sizes are read up the chain many
    // times a frame, and each lookup would scan the parent's components.
    mutable const GameObject* _parentSeen = nullptr;
    mutable Handle<RectTransform> _parentRect;
};

}  // namespace engine::ui
