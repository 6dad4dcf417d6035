#pragma once
#include "engine/scene/Handle.h"
#include "game/ui/IAdReceiver.h"
#include "game/ui/UINode.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {

// The pop-up of a level whose countdown ran out: the full time again by an ad, or a restart.
class TimeUpNode : public UINode, public IAdReceiver {
public:
    engine::Handle<engine::ui::Button> continueBtn, resatrtBtn;
    engine::ui::Selectable* MainAction() const override;
    engine::Handle<engine::ui::Text> timeTxt;

    static TimeUpNode* Create(engine::GameObject* canvas);

    void OnContinueClick();
    void OnRestartClick();
    // The ad result for ContinueTime or RestartTime (the ad-result router calls it).
    void ShowVideoCallBack(bool success) override;

protected:
    void OnOpen() override;
    // The key is the no-thanks path: the restart button, ad and all.
    engine::ui::Button* BackButton() const override { return resatrtBtn.Get(); }
};

}  // namespace game
