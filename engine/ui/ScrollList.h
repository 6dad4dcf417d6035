#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {

class RectTransform;

// A vertical list that scrolls its Content (a child, by default the one named "Content") by
// dragging, with the mouse wheel, and coasts on after a fling. The content hangs from the
// list's top edge; Offset is how far it has moved up. Put it with a RectClip and a graphic (to
// catch drags between rows): rows keep their buttons, and a drag that starts on one scrolls
// instead of clicking. Runs in real time, so a paused game still scrolls.
class ScrollList : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    Handle<RectTransform> Content;
    float WheelStep = 120;            // canvas units per wheel step
    float DecelerationRate = 0.135f;  // share of the speed kept after one second of coasting
    float StopSpeed = 10;             // canvas units per second under which coasting ends

    float Offset() const { return _offset; }
    float MaxOffset() const;
    void SetOffset(float offset);
    float Velocity() const { return _velocity; }
    // A row (a child of Content) shows only inside its own rectangle, so rows that miss the
    // list's rectangle are skipped when laying out their insides, collecting and hit testing:
    // a long list costs what its visible rows cost. View is the list's rectangle in Content's
    // space (once per walk); InView tests a row against it.
    Rect View();
    static bool InView(GameObject& row, const Rect& view);
    // The list whose rows are `content`'s children, if it is an active list on `list`.
    static ScrollList* RowsOf(GameObject& list, const GameObject& content);
    bool IsCoasting() const { return _coasting; }

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

protected:
    void Start() override;
    void Update() override;

private:
    RectTransform* FindContent();
    void Apply();

    float _offset = 0;
    float _velocity = 0;  // canvas units per second, positive moves the content up
    bool _coasting = false;
    bool _dragging = false;
    double _lastDragTime = 0;
};

}  // namespace engine::ui
