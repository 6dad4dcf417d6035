#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Icon.h"

namespace game {

// One star of the rating screen: a tap rates the game with this star's number.
class RateStartItem : public engine::Component {
public:
    int index = 1;  // 1 to 5
    engine::Handle<engine::ui::Icon> icon;

    void SetLit(bool lit);
    bool IsLit() const { return _lit; }
    void OnClick();

private:
    bool _lit = false;
};

}  // namespace game
