#include "engine/ui/ScrollList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {
// The axis-aligned bounds of a rectangle under a matrix.
Rect Bounds(const Affine& m, const Rect& r) {
    const Vec2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.x, r.y + r.h}), m.Apply({r.x + r.w, r.y}),
                       m.Apply({r.x + r.w, r.y + r.h})};
    Rect out{c[0].x, c[0].y, 0, 0};
    float x1 = c[0].x, y1 = c[0].y;
    for (const Vec2& p : c) {
        out.x = std::min(out.x, p.x);
        out.y = std::min(out.y, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    out.w = x1 - out.x;
    out.h = y1 - out.y;
    return out;
}

bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
}  // namespace

RectTransform* ScrollList::FindContent() {
    if (!Content)
        if (GameObject* c = Owner()->Find("Content")) Content = c->GetComponent<RectTransform>();
    return Content.Get();
}

void ScrollList::Start() {
    if (RectTransform* c = FindContent()) {
        // Hung from the top edge across the whole width; its height is the list's length.
        float h = c->Size().y;
        c->SetAnchors({0, 1}, {1, 1});
        c->SetPivot({0.5f, 1});
        c->SetSizeDelta({0, h});
    }
    Apply();
}

float ScrollList::MaxOffset() const {
    auto* self = Owner()->GetComponent<RectTransform>();
    RectTransform* c = Content.Get();
    if (!self || !c) return 0;
    return std::max(0.f, c->Size().y - self->Size().y);
}

void ScrollList::SetOffset(float offset) {
    float clamped = std::clamp(std::isfinite(offset) ? offset : 0.f, 0.f, MaxOffset());
    if (clamped != offset) _velocity = 0;  // an end stops the coasting
    _offset = clamped;
    Apply();
}

Rect ScrollList::View() {
    auto* self = Owner()->GetComponent<RectTransform>();
    RectTransform* c = FindContent();
    if (!self || !c) return {};
    return Bounds(c->Owner()->WorldToLocalMatrix() * Owner()->LocalToWorldMatrix(), self->LocalRect());
}

bool ScrollList::InView(GameObject& row, const Rect& view) {
    auto* rt = row.GetComponent<RectTransform>();
    return !rt || Overlaps(Bounds(row.LocalMatrix(), rt->LocalRect()), view);
}

ScrollList* ScrollList::RowsOf(GameObject& list, const GameObject& content) {
    auto* s = list.GetComponent<ScrollList>();
    if (!s || !s->IsActiveAndEnabled()) return nullptr;
    RectTransform* c = s->FindContent();
    return c && c->Owner() == &content ? s : nullptr;
}

void ScrollList::Apply() {
    if (RectTransform* c = FindContent()) c->SetAnchoredPosition({0, _offset});
}

void ScrollList::OnBeginDrag(PointerEventData&) {
    _dragging = true;
    _coasting = false;
    _velocity = 0;
    _lastDragTime = GetClock().UnscaledTime();
}

void ScrollList::OnDrag(PointerEventData& e) {
    auto* self = Owner()->GetComponent<RectTransform>();
    if (!self) return;
    // The finger's move in the list's own units (y up): the content follows it.
    float dy = self->ScreenToLocal(e.Position).y - self->ScreenToLocal(e.Position - e.Delta).y;
    SetOffset(_offset + dy);
    double now = GetClock().UnscaledTime();
    double dt = now - _lastDragTime;
    _lastDragTime = now;
    if (dt > 1e-6) {
        // Smoothed, so the last jittery move does not decide the fling alone.
        float v = static_cast<float>(dy / dt);
        _velocity = _velocity == 0 ? v : _velocity * 0.5f + v * 0.5f;
    }
}

void ScrollList::OnEndDrag(PointerEventData&) {
    _dragging = false;
    // A finger that stopped before lifting does not fling.
    if (GetClock().UnscaledTime() - _lastDragTime > 0.1) _velocity = 0;
    _coasting = std::fabs(_velocity) >= StopSpeed;
}

void ScrollList::OnScroll(PointerEventData& e) {
    _coasting = false;
    _velocity = 0;
    // Wheel away from the user shows what is above.
    SetOffset(_offset - e.ScrollDelta * WheelStep);
}

void ScrollList::Update() {
    if (!_coasting || _dragging) return;
    // A finger put on a coasting list holds it, as on a phone, on a row's button too.
    if (EventSystem* events = GetEvents()) {
        auto* self = Owner()->GetComponent<RectTransform>();
        for (const auto& t : events->Touches())
            if (self && self->ContainsScreenPoint(t.Position)) {
                _coasting = false;
                _velocity = 0;
                return;
            }
    }
    float dt = GetClock().UnscaledDeltaTime();
    GetClock().RequestFrame();  // coasting moves without a tween
    SetOffset(_offset + _velocity * dt);
    _velocity *= std::pow(DecelerationRate, dt);
    if (std::fabs(_velocity) < StopSpeed) {
        _velocity = 0;
        _coasting = false;
    }
}

}  // namespace engine::ui
