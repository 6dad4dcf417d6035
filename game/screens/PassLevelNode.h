#pragma once
#include "engine/scene/Handle.h"
#include "game/ui/UINode.h"

namespace engine {
class Animator;
}
namespace engine::ui {
class Text;
}

namespace game {

// "Level complete" with how much faster than expected it went; counts the level, closes
// itself a second later and hands over to the result screen.
class PassLevelNode : public UINode {
public:
    static constexpr double StayTime = 1.0;
    static constexpr int RatePassCount = 11;

    engine::Handle<engine::ui::Text> tips;
    engine::Handle<engine::Animator> _animator;

    static PassLevelNode* Create(engine::GameObject* canvas);
    // Expected seconds (lines x 3 / 5) over elapsed ones, at most 0.99, as a whole percent
    // (a half to the even neighbour).
    static int Percent(int allLineCount, float elapsed);
    // The result offer comes before the result screen after the level just passed.
    static bool OfferAfter(int passedLevel);

protected:
    void OnOpen() override;
    bool RefusesBack() const override { return true; }

private:
    void Finish();
    bool _offerReward = false;
};

// The level-passed screen's clips.
void RegisterRewardClips();

}  // namespace game
