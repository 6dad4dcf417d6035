/*
 * Draws one star lit or unlit and passes its tap up to the RateNode above it, which decides how
 * many stars light.
 */
#include "game/screens/RateStartItem.h"

#include "engine/scene/GameObject.h"
#include "game/screens/RateNode.h"
#include "game/style/Style.h"

namespace game {

void RateStartItem::SetLit(bool lit) {
    _lit = lit;
    const auto& c = style::Style::Sheet().Colors;
    if (auto* i = icon.Get()) {
        i->Name = lit ? "star" : "star_border";
        i->color = lit ? c.Star : c.InkFaint;
    }
}

void RateStartItem::OnClick() {
    // With no RateNode among the parents, the tap does nothing.
    if (auto* node = Owner()->GetComponentInParent<RateNode>()) node->OnStar(index);
}

}  // namespace game
