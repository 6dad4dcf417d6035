#pragma once
#include "engine/scene/Handle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {

// Base of the controls. Interactable off (here or in a canvas group above) makes it ignore
// pointers; its graphic still catches them, so nothing under it gets them either.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool Interactable = true;
    Handle<Graphic> TargetGraphic;  // tinted by state; defaults to a graphic on the same object
    Color NormalColor = Color::White();
    Color PressedColor{0.78f, 0.78f, 0.78f, 1};
    Color DisabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // The smallest hit area a control gets, canvas units each way (the game sets its bar once
    // before building screens); its graphic's hit area grows to it.
    static inline float MinimumTarget = 0;

    bool IsInteractable() const;
    bool IsPressed() const { return _pressed; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

protected:
    void Awake() override;
    void OnDisable() override;
    void Update() override;

private:
    bool _pressed = false;
};

}  // namespace engine::ui
