#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

// An on/off switch; the check graphic is enabled while on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Handle<Graphic> Checkmark;
    Event<bool> onValueChanged;

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(PointerEventData& e) override;

protected:
    void Start() override { ApplyVisual(); }

private:
    void ApplyVisual();
    bool _isOn = true;
};

}  // namespace engine::ui
