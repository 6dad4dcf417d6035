#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/Handle.h"
#include "game/ui/UINode.h"

namespace engine::ui {
class Text;
}
namespace engine::screens {
struct ScreenSample;
}

namespace game {

// The desktop's stand-in for an advertisement: while the host "plays" an ad it covers the
// board with a card saying an ad would play here and counting down to the answer, so the game
// never looks frozen. It leaves the time scale alone (the answer runs on game time) and closes
// when the ad's result arrives.
class AdOverlayNode : public UINode {
public:
    engine::Handle<engine::ui::Text> titleTxt, desTxt, countTxt;

    static AdOverlayNode* Create(engine::GameObject* canvas);
    // The catalogue's sample: a rewarded ad for a revive, over the play background.
    static void Sample(engine::screens::ScreenSample& sample);

    // An ad for `placement` whose answer is due in `seconds` of game time. With `skip`, the back
    // key leaves the ad: the stand-in goes and `skip` tells the host, whose answer is a refusal.
    void ShowAd(std::string_view placement, double seconds, std::function<void()> skip = nullptr);
    // The result reached the game: the stand-in goes.
    void AdFinished(bool success);

    // Whole seconds shown on the countdown (rounded up, never below 0).
    int SecondsShown() const;
    bool Playing() const { return _playing; }

protected:
    void Update() override;
    // Without a way to tell the host, leaving would strand the ad's answer: the key is refused.
    bool RefusesBack() const override { return !_skip; }
    bool ClosesOnBack() const override { return static_cast<bool>(_skip); }
    void BackClose() override;

private:
    void ShowCount();

    double _endTime = 0;
    bool _playing = false;
    std::function<void()> _skip;
};

}  // namespace game
