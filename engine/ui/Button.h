#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;
    // A click on a non-interactable button is swallowed: nothing runs.
    void OnPointerClick(PointerEventData& e) override;
};

// Every button in a subtree, inactive ones included (a screen closing or opening).
void SetButtonsInteractable(GameObject* root, bool interactable);

}  // namespace engine::ui
