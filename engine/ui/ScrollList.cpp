#include "engine/ui/ScrollList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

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
