#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Graphic::Awake() {
    _rect = Owner()->GetOrAddComponent<RectTransform>();
}

bool Graphic::HitTest(Vec2 p, Vec2 /*screenPoint*/) const {
    engine::Rect r = _rect->LocalRect();
    return p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h;
}

GroupState Graphic::GroupsOf(const GameObject* object) {
    GroupState s;
    for (const GameObject* o = object; o; o = o->Parent()) {
        auto* g = o->GetComponent<CanvasGroup>();
        if (!g || !g->IsActiveAndEnabled()) continue;
        s.Alpha *= g->Alpha;
        s.Interactable = s.Interactable && g->Interactable;
        s.BlocksRaycasts = s.BlocksRaycasts && g->BlocksRaycasts;
        if (g->IgnoreParentGroups) break;
    }
    return s;
}

}  // namespace engine::ui
