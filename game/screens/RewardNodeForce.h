#pragma once
#include "engine/scene/Handle.h"
#include "game/ads/JsbScriptSDK.h"
#include "game/economy/AdSource.h"
#include "game/ui/IAdReceiver.h"
#include "game/ui/UINode.h"

namespace engine {
class Animator;
}
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

// The level's cash offer: the base amount after an interstitial, or the multiplied amount for a
// rewarded ad. On the first level both are free and the level-passed screen follows; later the
// result screen does.
class RewardNodeForce : public UINode, public IAdReceiver {
public:
    engine::Handle<engine::ui::Button> closeBtn, claimBtn;
    engine::Handle<engine::Animator> arrowAnim;
    engine::Handle<engine::ui::Text> rewardTxt, multiTxt;
    engine::Handle<engine::ui::Image> cashImage;  // the country's coin
    int reward = 0;
    int multiReward = 0;
    float rate = 0;

    static RewardNodeForce* Create(engine::GameObject* canvas);
    void OnClaimClick();
    void OnCloseClick();
    void ShowVideoCallBack(bool success) override;
    // At start, for a level passed in an earlier run whose offer was never answered: the offer
    // alone, at its base amount (0: drawn now), with no screen after it.
    void Resume(int baseCash);
    engine::ui::Selectable* MainAction() const override { return claimBtn.Get(); }

protected:
    void OnOpen() override;
    engine::ui::Button* BackButton() const override { return closeBtn.Get(); }

private:
    void Choose(AdSource source, AdType adType);
    bool _firstLevel = false;
    bool _resumed = false;
    int _resumeCash = 0;
};

}  // namespace game
