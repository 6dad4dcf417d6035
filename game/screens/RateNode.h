#pragma once
#include <array>

#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "game/screens/RateStartItem.h"
#include "game/ui/UINode.h"

namespace game {

// The rating prompt: five stars; five asks the host to rate the game, fewer thank the player.
class RateNode : public UINode {
public:
    static constexpr int StarCount = 5;
    std::array<engine::Handle<RateStartItem>, StarCount> stars;
    engine::Handle<engine::ui::Button> closeBtn;

    static RateNode* Create(engine::GameObject* canvas);

    int Rating() const { return _rating; }
    void OnStar(int index);
    void OnSubmit();
    void OnClose();

protected:
    void OnOpen() override;
    engine::ui::Button* BackButton() const override { return closeBtn.Get(); }

private:
    void Paint();
    int _rating = StarCount;
};

}  // namespace game
