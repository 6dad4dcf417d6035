/*
 * Keeps a number inside a range and maps it to and from a position along one axis. Every change of
 * value passes through Clamp in SetValueWithoutNotify, which also redraws; SetValue adds the
 * notification on top. Pointer input arrives as a screen point, becomes a fraction and then takes
 * that same path.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

float Slider::Clamp(float v) const {
    if (!std::isfinite(v)) v = _min;
    v = std::clamp(v, _min, _max);
    return WholeNumbers ? std::round(v) : v;
}

void Slider::SetRange(float min, float max) {
    // Swapped bounds are put in order because std::clamp needs the low one first.
    if (!(max >= min)) std::swap(min, max);
    _min = min;
    _max = max;
    // Pulls the value into the new range and notifies if it moved: 8 in a range cut to 0..5
    // becomes 5.
    SetValue(_value);
}

void Slider::SetValue(float v) {
    float before = _value;
    SetValueWithoutNotify(v);
    // Compared after clamping, so dragging past an end that is already reached stays silent.
    if (_value != before) onValueChanged.Invoke(_value);
}

void Slider::SetValueWithoutNotify(float v) {
    _value = Clamp(v);
    UpdateVisuals();
}

float Slider::NormalizedValue() const {
    // An empty range gives 0 instead of dividing by zero.
    return _max > _min ? (_value - _min) / (_max - _min) : 0.f;
}

void Slider::SetNormalizedValue(float t) {
    SetValue(_min + (_max - _min) * std::clamp(t, 0.f, 1.f));
}

// Only the anchors on the slider's own axis change. At t = 0.3 the fill spans 0 to 0.3 and the
// handle sits at 0.3; reversed, they become 0.7 to 1 and 0.7.
void Slider::UpdateVisuals() {
    float t = NormalizedValue();
    int axis = Vertical() ? 1 : 0;
    auto set = [&](Vec2& v, float x) { (axis ? v.y : v.x) = x; };
    if (RectTransform* fill = FillRect.Get()) {
        Vec2 mn = fill->AnchorMin(), mx = fill->AnchorMax();
        set(mn, Reversed() ? 1 - t : 0);
        set(mx, Reversed() ? 1 : t);
        fill->SetAnchors(mn, mx);
    }
    if (RectTransform* handle = HandleRect.Get()) {
        Vec2 mn = handle->AnchorMin(), mx = handle->AnchorMax();
        float at = Reversed() ? 1 - t : t;
        set(mn, at);
        set(mx, at);
        handle->SetAnchors(mn, mx);
    }
}

void Slider::SetFromPointer(Vec2 screen) {
    // Measured along the area the fill lives in (its parent), else the slider itself.
    RectTransform* area = nullptr;
    if (RectTransform* fill = FillRect.Get())
        if (GameObject* p = fill->Owner()->Parent()) area = p->GetComponent<RectTransform>();
    if (!area) area = Owner()->GetComponent<RectTransform>();
    if (!area) return;
    Vec2 local = area->ScreenToLocal(screen);
    Rect r = area->LocalRect();
    float len = Vertical() ? r.h : r.w;
    // A collapsed area has no usable fraction, so the value stays.
    if (len <= 0) return;
    float t = Vertical() ? (local.y - r.y) / len : (local.x - r.x) / len;
    SetNormalizedValue(Reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromPointer(e.Position);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e.Position);
}

}  // namespace engine::ui
