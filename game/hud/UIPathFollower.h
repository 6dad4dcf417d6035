#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
}

namespace game {

// The online-reward bubble: drifts along its path over the play screen, rests, and runs again;
// a tap hides it for a while and offers the gift for a rewarded ad. Still on levels 1 and 2.
class UIPathFollower : public engine::Component {
public:
    std::vector<engine::Handle<engine::GameObject>> pathArray;
    float duration = 8;
    bool loop = true;

    // Builds the bubble and its path points over the play screen's canvas.
    static UIPathFollower* Create(engine::GameObject* canvas);

    void BtnOnClick();
    void StopAnim();
    void ResetAndPlay();
    void FlyFinish();
    void TimeFinishCallBack() { ResetAndPlay(); }

    bool Running() const { return _flyTween.IsPlaying(); }
    static constexpr float OnlineRewardRate = 1.5f;
    // The online gift's grant, as the server knows it.
    static constexpr const char* OnlineReason = "v2_onlineReard";

protected:
    void Start() override;
    void Update() override;

private:
    void StartCountdown(int seconds);

    int _coolTime = 25;
    int _intervalTime = 20;
    engine::Tween _flyTween;
    int _countdownId = -1;
    engine::Vec3 _initPos;
    bool _waitingForLevel = false;
};

}  // namespace game
