#include "game/screens/WithDrawGuideNode.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioTools.h"
#include "game/economy/GameData.h"
#include "game/economy/SpriteManager.h"
#include "game/economy/Wallet.h"
#include "game/hud/FlyMoneyBar.h"
#include "game/play/PlayHud.h"
#include "game/screens/RewardWidgets.h"
#include "game/ui/HudWidgets.h"
#include "game/ui/NodeManager.h"

namespace game {

using engine::ui::Box;
namespace anchor = engine::ui::anchor;

WithDrawGuideNode* WithDrawGuideNode::Create(engine::GameObject* canvas) {
    const auto& st = style::Style::Sheet();
    const auto& c = st.Colors;
    // clang-format off
    engine::GameObject* root = engine::ui::Build(canvas, Box("WithDrawGuideNode").Stretch().Children(
        Box("Node").Stretch().Children(
            hud::DialogCard("card", {860, 1000}, style::Style::Sheet().CardShadow, "panel").Children(
                hud::WordLabel("title", "Congratulation", st.Fonts.Title, c.Ink, true).Pin(anchor::Top).At({0, -70}).Size({640, 90}),
                Box("payIcon").Pin(anchor::Top).At({0, -190}).Size({300, 300}).Sprite("").NoRaycast().Bind(&WithDrawGuideNode::payIcon),
                hud::FitLabel("moneyText", "", st.Fonts.Display, c.Success, true).Pin(anchor::Top).At({0, -520}).Size({740, 130}).Bind(&WithDrawGuideNode::moneyText),
                reward::PillButton("closeBtn", style::Button::Primary, "Claim", {640, 160}).Pin(anchor::Bottom).At({0, 90}).OnClick(&WithDrawGuideNode::OnCloseClick).Bind(&WithDrawGuideNode::closeBtn))))
        .With<WithDrawGuideNode>());
    // clang-format on
    return root->GetComponent<WithDrawGuideNode>();
}

void WithDrawGuideNode::OnOpen() {
    if (auto* icon = payIcon.Get()) {
        const SpriteManager& sprites = SpriteManager::Instance();
        icon->Sprite = sprites.payIconAtlas.Path(sprites.GetPayIconImage());
    }
    if (auto* t = moneyText.Get())
        t->text = GameData::Get().MoneyChar + GameData::GetShowMoneyTxt(static_cast<float>(RewardMoney));
}

void WithDrawGuideNode::OnCloseClick() {
    AudioTools::PlayClickButtonSound();
    GameData::Get().GetFreeMoney = true;
    Wallet::Credit(RewardMoney, "withdraw_guide");
    if (FlyMoneyBar* bar = NodeManager::GetUI<FlyMoneyBar>()) bar->Show(RewardMoney);
    if (IHeadBar* head = PlayHud::Head()) head->ResumeCountdown();
    Close();
}

}  // namespace game
