/*
 * Flips a flag on click and mirrors it in the check graphic, calling listeners only on a real
 * change and after both are updated.
 */
#include "engine/ui/Toggle.h"

namespace engine::ui {

void Toggle::SetIsOn(bool on) {
    if (on == _isOn) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    _isOn = on;
    ApplyVisual();
}

void Toggle::ApplyVisual() {
    if (Graphic* g = Checkmark.Get()) g->SetEnabled(_isOn);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) SetIsOn(!_isOn);
}

}  // namespace engine::ui
