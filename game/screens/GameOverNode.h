#pragma once
#include "engine/scene/Handle.h"
#include "game/ui/IAdReceiver.h"
#include "game/ui/UINode.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {

// The pop-up of a level lost by hearts: revive with three hearts (free below level 16, by an
// ad from there on) or restart the level. The board stays as it is underneath for a revive.
class GameOverNode : public UINode, public IAdReceiver {
public:
    static constexpr int ReviveHearts = 3;
    static constexpr int FreeBelowLevel = 16;

    engine::Handle<engine::ui::Button> continueBtn, resatrtBtn;
    engine::Handle<engine::ui::Text> tips, addHeartCount;
    engine::Handle<engine::GameObject> adIcon;

    // The screen under a canvas, closed.
    static GameOverNode* Create(engine::GameObject* canvas);

    void OnContinueClick();
    void OnRestartClick();
    // The ad result for Continue or Restart (the ad-result router calls it).
    void ShowVideoCallBack(bool success) override;
    engine::ui::Selectable* MainAction() const override;

protected:
    void OnOpen() override;
    // The key is the no-thanks path: the restart button, ad and all.
    engine::ui::Button* BackButton() const override { return resatrtBtn.Get(); }
};

}  // namespace game
