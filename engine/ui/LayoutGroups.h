#pragma once
// Layout groups place the active children of their object; canvas layout runs them every frame
// before it goes down to the children, so a list or a row of tiles follows its parent's size.
// The three share their placement and differ only in the arrangement, hence one header.
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine::ui {

class RectTransform;

struct Padding {
    float Left = 0, Right = 0, Top = 0, Bottom = 0;
};

// A child with IgnoreLayout keeps its own place (a badge over a tile).
class LayoutElement : public Component {
public:
    bool IgnoreLayout = false;
};

class LayoutGroup : public Component {
public:
    Padding padding;
    // Where the children sit in the free space: fractions of the parent, y up ({0, 1} top-left).
    Vec2 ChildAlignment{0, 1};
    // Size of what was placed, padding included (canvas units); known after Apply.
    Vec2 ContentSize() const { return _content; }

    // Places the children now.
    void Apply();

protected:
    // Fills _sizes and _corners (top-left corners from the inner area's top-left, y down) and
    // returns the size of the block, which Apply aligns in the inner area.
    virtual Vec2 Arrange(Vec2 inner) = 0;
    void Collect();
    std::vector<RectTransform*> _children;
    std::vector<Vec2> _sizes;
    std::vector<Vec2> _corners;
    Vec2 _content;
};

// A column top to bottom (Vertical) or a row left to right (Horizontal). Control sets the
// children's cross size to the inner width (or height); ResizeToContent sets the group's own
// length along the axis to what it holds (a scroll list's content).
class LinearLayoutGroup : public LayoutGroup {
public:
    float Spacing = 0;
    bool ControlCrossSize = false;
    bool ResizeToContent = false;

protected:
    explicit LinearLayoutGroup(bool vertical) : _vertical(vertical) {}
    Vec2 Arrange(Vec2 inner) override;

private:
    bool _vertical;
};

class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
};

// Cells of one size in rows, left to right and top to bottom. Columns 0: as many as fit.
class GridLayoutGroup : public LayoutGroup {
public:
    Vec2 CellSize{100, 100};
    Vec2 Spacing{0, 0};
    int Columns = 0;
    bool ResizeToContent = false;  // the group's height follows its rows

protected:
    Vec2 Arrange(Vec2 inner) override;
};

}  // namespace engine::ui
