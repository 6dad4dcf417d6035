/*
 * Runs onClick for a click only while the button is interactable, and sets that flag object by
 * object down a subtree; a null root does nothing.
 */
#include "engine/ui/Button.h"

#include "engine/scene/GameObject.h"

namespace engine::ui {

void Button::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) onClick.Invoke();
}

void SetButtonsInteractable(GameObject* root, bool interactable) {
    if (!root) return;
    std::vector<Button*> buttons;
    root->GetComponents(buttons);
    for (Button* b : buttons) b->Interactable = interactable;
    for (GameObject* child : root->Children()) SetButtonsInteractable(child, interactable);
}

}  // namespace engine::ui
