#pragma once
#include "engine/scene/Component.h"

namespace engine::ui {

// Fades, disables or lets pointers through a whole subtree at once.
class CanvasGroup : public Component {
public:
    float Alpha = 1;
    bool Interactable = true;
    bool BlocksRaycasts = true;
    bool IgnoreParentGroups = false;  // groups above this one do not apply
};

// What the groups on the way from an object up to its canvas say, multiplied together.
struct GroupState {
    float Alpha = 1;
    bool Interactable = true;
    bool BlocksRaycasts = true;
};

}  // namespace engine::ui
