#pragma once
#include "engine/scene/Handle.h"
#include "game/ui/UINode.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

// "+$10.00" over the board for a moment, then the coin burst that credits RewardCash.
class ShowMoneyNode : public UINode {
public:
    static constexpr double DelayTime = 1.5;
    // The amount the next coin burst credits; a later screen replaces it.
    static inline int RewardCash = 0;

    engine::Handle<engine::ui::Text> rewardLabel;
    engine::Handle<engine::ui::Image> coinImage;
    int showCount = 0;

    static ShowMoneyNode* Create(engine::GameObject* canvas);
    void DelayCall();

protected:
    void OnOpen() override;
};

}  // namespace game
