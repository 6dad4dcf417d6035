/*
 * Turns press state and interactability into the tint of one graphic, polled on every Update, so a
 * canvas group switched off above shows without any notification.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::ui {

void Selectable::Awake() {
    if (!TargetGraphic) TargetGraphic = Owner()->GetComponent<Graphic>();
    // The larger size wins: a graphic asking for 60 under a minimum of 88 gets 88, one asking for
    // 100 keeps 100.
    if (Graphic* g = TargetGraphic.Get()) g->MinHitSize = std::max(g->MinHitSize, MinimumTarget);
}

bool Selectable::IsInteractable() const {
    return Interactable && Graphic::GroupsOf(Owner()).Interactable;
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) _pressed = true;
}
void Selectable::OnPointerUp(PointerEventData&) {
    _pressed = false;
}

void Selectable::OnDisable() {
    _pressed = false;
    if (Graphic* g = TargetGraphic.Get()) g->Tint = NormalColor;
}

void Selectable::Update() {
    Graphic* g = TargetGraphic.Get();
    if (!g) return;
    g->Tint = !IsInteractable() ? DisabledColor : _pressed ? PressedColor : NormalColor;
}

}  // namespace engine::ui
