/*
 * Shows a gained amount for a moment and then passes it to the coin burst. Show queues the amount
 * and asks the screen queue to open the screen; OnOpen fills in the label and starts a timer, and
 * DelayCall takes the amount off the queue, closes the screen when no other showing is pending and
 * starts the burst. The balance is not touched here.
 */
#include "game/screens/ShowMoneyNode.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioTools.h"
#include "game/economy/GameData.h"
#include "game/economy/SpriteManager.h"
#include "game/hud/FlyMoneyBar.h"
#include "game/screens/RewardWidgets.h"
#include "game/ui/HudWidgets.h"
#include "game/ui/NodeManager.h"
#include "game/ui/ScreenQueue.h"

namespace game {

using engine::ui::Box;
namespace anchor = engine::ui::anchor;

ShowMoneyNode* ShowMoneyNode::Create(engine::GameObject* canvas) {
    const auto& st = style::Style::Sheet();
    // clang-format off
    engine::GameObject* root = engine::ui::Build(canvas, Box("ShowMoneyNode").Stretch().Children(
        Box("Node").Stretch().Children(
            Box("card").Size({720, 300}).RoundRect(st.Of(style::Panel::Toast).Fill, st.Radius.Large).NoRaycast().Children(
                Box("coin").Pin(anchor::Left).At({50, 0}).Size({150, 150}).NoRaycast().Sprite("").Bind(&ShowMoneyNode::coinImage),
                hud::FitLabel("rewardLabel", "", st.Fonts.Display, st.Colors.Coin, true).Stretch({220, 30}, {-40, -30}).Bind(&ShowMoneyNode::rewardLabel))))
        .With<ShowMoneyNode>());
    // clang-format on
    return root->GetComponent<ShowMoneyNode>();
}

bool ShowMoneyNode::Present(long long amount) {
    auto* node = NodeManager::GetUI<ShowMoneyNode>();
    // False tells the caller that nothing will be shown, so that it can show the gain some other
    // way.
    if (!node) return false;
    node->Show(amount);
    return true;
}

void ShowMoneyNode::Show(long long amount, ShowType type, bool mask) {
    // Queued before the screen opens, because OnOpen reads the newest amount for its label.
    _amounts.push_back(amount);
    // Through the screen flow: after a level it waits for the screen before it to close.
    ScreenQueue::Open(ScreenName(), type, mask);
}

void ShowMoneyNode::OnOpen() {
    // Counts the openings whose timer has not yet run out; DelayCall takes one off for each.
    ++showCount;
    AudioTools::PlaySimpleAudioEngine(EngineType::GetMoney, 1);
    GameData& data = GameData::Get();
    // The country's coin, beside its symbol.
    if (auto* coin = coinImage.Get()) {
        const SpriteManager& sprites = SpriteManager::Instance();
        coin->Sprite = sprites.moneyAtlas.Path(sprites.MoneyImage(false));
    }
    if (auto* label = rewardLabel.Get())
        label->text = "+" + data.MoneyChar + GameData::GetShowMoneyTxt(static_cast<float>(ShownAmount()));
    // The timer holds a handle, not a bare pointer, and does nothing if the screen is gone by
    // then.
    engine::Handle<ShowMoneyNode> self = this;
    GetTweens().DelayedCall(
        this, DelayTime,
        [self] {
            if (ShowMoneyNode* node = self.Get()) node->DelayCall();
        },
        true);
}

void ShowMoneyNode::DelayCall() {
    // Opened again meanwhile: only the last step closes, every step still flies its coins.
    const long long amount = _amounts.empty() ? 0 : _amounts.front();
    if (!_amounts.empty()) _amounts.pop_front();
    // With two openings pending, the first step takes the count from 2 to 1 and leaves the screen
    // open; the second takes it to 0 and closes it. The label shows the newest amount, while the
    // bursts follow in the order of arrival.
    if (showCount-- == 1) Close();
    if (FlyMoneyBar* bar = NodeManager::GetUI<FlyMoneyBar>()) bar->Show(amount);
}

}  // namespace game
