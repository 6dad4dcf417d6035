#pragma once
#include <deque>

#include "engine/scene/Handle.h"
#include "game/ui/IGrantShow.h"
#include "game/ui/UINode.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

// "+$10.00" over the board for a moment, then the coin burst. The money is already credited
// when it opens: it only shows it.
class ShowMoneyNode : public UINode, public IGrantShow {
public:
    static constexpr double DelayTime = 1.5;

    // Opens the screen (the one registered, when there is one) for a grant already credited;
    // false when no such screen exists.
    static bool Present(long long amount);
    // Each opening shows its own amount, also when a second one comes before the first closed.
    void Show(long long amount, ShowType type = ShowType::Fade, bool mask = false);
    void ShowGrant(long long amount, bool mask) override { Show(amount, ShowType::Fade, mask); }
    long long ShownAmount() const { return _amounts.empty() ? 0 : _amounts.back(); }

    engine::Handle<engine::ui::Text> rewardLabel;
    engine::Handle<engine::ui::Image> coinImage;
    int showCount = 0;

    static ShowMoneyNode* Create(engine::GameObject* canvas);
    void DelayCall();

    // A notice with nothing to press: it takes no keys, and the taps its backdrop (when it has
    // one) does not stop go to what is under it.
    engine::GameObject* FocusRoot() const override { return nullptr; }

protected:
    void OnOpen() override;

private:
    std::deque<long long> _amounts;
};

}  // namespace game
