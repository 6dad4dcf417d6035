#pragma once
#include <string>
#include <vector>

#include "engine/scene/Handle.h"
#include "game/ui/UINode.h"

namespace engine {
class Animator;
class ParticleEmitter;
}  // namespace engine
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {

// The level's result: accuracy, hearts lost, hints, time, level, difficulty and stars, with the
// way on to the next level or home.
class RewardNode : public UINode {
public:
    engine::Handle<engine::ui::Button> nextBtn, backBtn;
    engine::ui::Selectable* MainAction() const override { return nextBtn.Get(); }
    engine::Handle<engine::GameObject> hardImage, superHardImage, nightmareImage, particle;
    std::vector<engine::Handle<engine::GameObject>> startList, startParticleList;
    engine::Handle<engine::ui::Text> accuracyTxt, lifeTxt, tipsTxt, timeTxt, levelTxt, difficultyTxt;
    engine::Handle<engine::Animator> _animator;

    static RewardNode* Create(engine::GameObject* canvas);

    // Lines over taps as a whole percent, 100 with no tap, never above 100.
    static int Accuracy(int allLineCount, int totalClicks);
    // Hearts lost: three per life used.
    static int LivesLost(int reviveCount, int heart) { return reviveCount * 3 - heart + 3; }
    // "59s" below a minute, else "1:01".
    static std::string TimeText(float elapsed);

    void UpdateLevelDifficultly();
    void OnNextClick();
    void OnBackClick();

protected:
    void OnOpen() override;
    // The key goes home, as the home button does.
    engine::ui::Button* BackButton() const override { return backBtn.Get(); }

private:
    void StopParticle();
    engine::Handle<engine::ParticleEmitter> _particleSystem;
};

}  // namespace game
