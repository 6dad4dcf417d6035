#pragma once
#include "engine/scene/Handle.h"
#include "game/ui/UINode.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

// The one-time cash gift that introduces withdrawals.
class WithDrawGuideNode : public UINode {
public:
    static constexpr int RewardMoney = 770000;

    engine::Handle<engine::ui::Image> payIcon;
    engine::Handle<engine::ui::Text> moneyText;
    engine::Handle<engine::ui::Button> closeBtn;

    static WithDrawGuideNode* Create(engine::GameObject* canvas);
    void OnCloseClick();

protected:
    void OnOpen() override;
    engine::ui::Button* BackButton() const override { return closeBtn.Get(); }
};

}  // namespace game
