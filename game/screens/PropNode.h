#pragma once
#include "engine/scene/Handle.h"
#include "game/economy/AdSource.h"
#include "game/ui/IAdReceiver.h"
#include "game/ui/ScreenRoles.h"
#include "game/ui/UINode.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

// One prop (hint, eraser or helper line) for watching an ad.
class PropNode : public UINode, public IAdReceiver, public IPropOffer {
public:
    // Which prop is on offer: the bottom bar hands it over with Offer.
    game::AdSource Offered() const { return _offered; }

    engine::Handle<engine::ui::Image> propIcon;
    engine::Handle<engine::ui::Text> propDes;
    engine::Handle<engine::ui::Button> showAdBtn, closeBtn;

    static PropNode* Create(engine::GameObject* canvas);
    void OnShowAdClick();
    void OnCloseClick();
    void ShowVideoCallBack(bool showAdSuccess) override;
    void Offer(game::AdSource prop) override;

protected:
    void OnOpen() override;
    engine::ui::Button* BackButton() const override { return closeBtn.Get(); }

private:
    game::AdSource _offered = game::AdSource::HintProp;
};

}  // namespace game
