/*
 * Places child rectangles in a line or a grid inside the padding of their parent. Apply drives
 * each pass: Collect gathers the children and their sizes, the subclass's Arrange fills in sizes
 * and corners and returns the space used, then Apply aligns the block and writes the results to
 * the children. Corners are measured from the top left of the padded area with y down, until Apply
 * turns them into anchored positions.
 */
#include "engine/ui/LayoutGroups.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void LayoutGroup::Collect() {
    _children.clear();
    for (GameObject* child : Owner()->Children()) {
        if (!child->ActiveSelf() || child->IsDestroying()) continue;
        if (auto* le = child->GetComponent<LayoutElement>(); le && le->IgnoreLayout) continue;
        if (auto* rt = child->GetComponent<RectTransform>()) _children.push_back(rt);
    }
    // Sizes and corners share the index of _children, so all three must stay the same length.
    // Arrange starts from the current sizes and may overwrite them.
    _sizes.resize(_children.size());
    _corners.resize(_children.size());
    for (size_t i = 0; i < _children.size(); ++i) _sizes[i] = _children[i]->Size();
}

void LayoutGroup::Apply() {
    auto* self = Owner()->GetComponent<RectTransform>();
    if (!self) return;
    Collect();
    Vec2 size = self->Size();
    Vec2 inner{std::max(0.f, size.x - padding.Left - padding.Right),
               std::max(0.f, size.y - padding.Top - padding.Bottom)};
    Vec2 used = Arrange(inner);
    _content = {used.x + padding.Left + padding.Right, used.y + padding.Top + padding.Bottom};
    // Fitting the content may have resized the group: measure again before placing.
    size = self->Size();
    inner = {std::max(0.f, size.x - padding.Left - padding.Right),
             std::max(0.f, size.y - padding.Top - padding.Bottom)};
    // Leftover room is shared out by the alignment; y is flipped because 1 means top. When the
    // content is larger than the room, the offset stays at the padding and the block runs over the
    // far edge.
    Vec2 offset{padding.Left + std::max(0.f, inner.x - used.x) * ChildAlignment.x,
                padding.Top + std::max(0.f, inner.y - used.y) * (1 - ChildAlignment.y)};
    for (size_t i = 0; i < _children.size(); ++i) {
        RectTransform* rt = _children[i];
        Vec2 s = _sizes[i];
        // Anchored at the parent's top-left corner: the size is the size delta.
        if (rt->AnchorMin() != Vec2{0, 1} || rt->AnchorMax() != Vec2{0, 1}) rt->SetAnchors({0, 1}, {0, 1});
        rt->SetSizeDelta(s);
        Vec2 p = rt->Pivot();
        Vec2 corner{offset.x + _corners[i].x, offset.y + _corners[i].y};
        // The position is that of the pivot, and y points up: a corner at y 10 with height 40 and
        // pivot 0.5 gives -(10 + 20) = -30.
        rt->SetAnchoredPosition({corner.x + p.x * s.x, -(corner.y + (1 - p.y) * s.y)});
    }
}

Vec2 LinearLayoutGroup::Arrange(Vec2 inner) {
    const float crossRoom = _vertical ? inner.x : inner.y;
    // Across the axis each child lines up by the alignment on its own.
    const float crossAlign = _vertical ? ChildAlignment.x : 1 - ChildAlignment.y;
    float along = 0;
    for (size_t i = 0; i < _children.size(); ++i) {
        Vec2& s = _sizes[i];
        float& cross = _vertical ? s.x : s.y;
        if (ControlCrossSize) cross = crossRoom;
        // Spacing goes only between children, so none follows the last.
        if (i > 0) along += Spacing;
        float at = std::max(0.f, crossRoom - cross) * crossAlign;
        _corners[i] = _vertical ? Vec2{at, along} : Vec2{along, at};
        along += _vertical ? s.y : s.x;
    }
    // The delta changes by the difference between needed and current size: needing 130 with a size
    // of 100 adds 30. The cross axis is left alone.
    if (ResizeToContent) {
        auto* self = Owner()->GetComponent<RectTransform>();
        Vec2 size = self->Size(), delta = self->SizeDelta();
        if (_vertical)
            delta.y += along + padding.Top + padding.Bottom - size.y;
        else
            delta.x += along + padding.Left + padding.Right - size.x;
        self->SetSizeDelta(delta);
    }
    // The cross axis is already placed: it fills the room as far as the block goes.
    return _vertical ? Vec2{inner.x, along} : Vec2{along, inner.y};
}

Vec2 GridLayoutGroup::Arrange(Vec2 inner) {
    int columns = Columns;
    if (columns <= 0) {
        float step = CellSize.x + Spacing.x;
        // The last column needs no gap after it, hence the extra spacing: 320 of room with cells
        // of 100 and gaps of 10 gives 330 / 110 = 3 columns.
        columns = step > 0 ? static_cast<int>(std::floor((inner.x + Spacing.x) / step)) : 1;
    }
    columns = std::max(columns, 1);
    const size_t n = _children.size();
    // Rounds up so that a partly filled row counts: 7 children in 3 columns take 3 rows.
    const int rows = static_cast<int>((n + static_cast<size_t>(columns) - 1) / static_cast<size_t>(columns));
    for (size_t i = 0; i < n; ++i) {
        int col = static_cast<int>(i % static_cast<size_t>(columns));
        int row = static_cast<int>(i / static_cast<size_t>(columns));
        _sizes[i] = CellSize;
        _corners[i] = {col * (CellSize.x + Spacing.x), row * (CellSize.y + Spacing.y)};
    }
    // With fewer children than columns only the filled ones count, so alignment moves the block
    // that is really there.
    int usedColumns = std::min<int>(columns, static_cast<int>(n));
    Vec2 used{usedColumns > 0 ? usedColumns * CellSize.x + (usedColumns - 1) * Spacing.x : 0,
              rows > 0 ? rows * CellSize.y + (rows - 1) * Spacing.y : 0};
    if (ResizeToContent) {
        auto* self = Owner()->GetComponent<RectTransform>();
        Vec2 delta = self->SizeDelta();
        // Only the height follows the content; the width is what the automatic column count was
        // worked out from.
        delta.y += used.y + padding.Top + padding.Bottom - self->Size().y;
        self->SetSizeDelta(delta);
    }
    return used;
}

}  // namespace engine::ui
