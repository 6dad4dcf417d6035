/*
 * Offers the player one more hint, eraser or helper line in return for watching an ad. Offer
 * stores the prop and opens the screen, and OnOpen fills the icon and text from it. The ad button
 * copies the prop into GameData's AdSource and starts the video. ShowVideoCallBack then reads
 * AdSource back to choose which count to raise, so that shared field links the request to its
 * answer.
 */
#include "game/screens/PropNode.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/JsbScriptSDK.h"
#include "game/audio/AudioTools.h"
#include "game/economy/GameData.h"
#include "game/economy/SpriteManager.h"
#include "game/screens/RewardWidgets.h"
#include "game/text/StringKey.h"
#include "game/ui/HudWidgets.h"

namespace game {

using engine::ui::Box;
namespace anchor = engine::ui::anchor;

PropNode* PropNode::Create(engine::GameObject* canvas) {
    const auto& st = style::Style::Sheet();
    const auto& c = st.Colors;
    // clang-format off
    engine::GameObject* root = engine::ui::Build(canvas, Box("PropNode").Stretch().Children(
        Box("Node").Stretch().Children(
            hud::DialogCard("card", {860, 900}, style::Style::Sheet().CardShadow, "panel").Children(
                reward::CloseButton("closeBtn").OnClick(&PropNode::OnCloseClick).Bind(&PropNode::closeBtn),
                Box("well").Pin(anchor::Top).At({0, -110}).Size({340, 340}).Shape(engine::render::ShapeKind::Circle, c.SurfaceAlt).NoRaycast(),
                Box("propIcon").Pin(anchor::Top).At({0, -150}).Size({260, 260}).Sprite("").NoRaycast().Bind(&PropNode::propIcon),
                hud::FitLabel("propDes", "", st.Fonts.Title, c.Ink, true).Pin(anchor::Top).At({0, -490}).Size({720, 100}).Bind(&PropNode::propDes),
                reward::PillButton("showAdBtn", style::Button::Reward, "Free", {640, 160}, "smart_display").Pin(anchor::Bottom).At({0, 90}).OnClick(&PropNode::OnShowAdClick).Bind(&PropNode::showAdBtn))))
        .With<PropNode>());
    // clang-format on
    return root->GetComponent<PropNode>();
}

void PropNode::OnOpen() {
    if (auto* icon = propIcon.Get()) {
        const auto name = SpriteManager::Instance().GetPropIconImage(_offered);
        // The icon lookup may find no picture for the offered prop, so the result is tested before
        // the atlas path is built.
        icon->Sprite = name ? SpriteManager::Instance().propIconAtlas.Path(*name) : std::string();
    }
    std::string key;
    switch (_offered) {
        case game::AdSource::HintProp:
            key = "Hint";
            break;
        case game::AdSource::EraserProp:
            key = "Eraser";
            break;
        case game::AdSource::HelperLineProp:
            key = "HelperLine";
            break;
        // A source outside the three props leaves the key empty, and the description then stays
        // blank instead of looking up a word.
        default:
            break;
    }
    if (auto* t = propDes.Get()) t->text = key.empty() ? std::string() : StringKey::GetWord(key);
}

void PropNode::OnShowAdClick() {
    AudioTools::PlayClickButtonSound();
    // Must be written before the video is requested, because ShowVideoCallBack picks the prop from
    // this field and not from _offered.
    GameData::Get().AdSource = _offered;
    JsbScriptSDK::ShowVideo(AdType::ComparisonAd);
}

void PropNode::OnCloseClick() {
    AudioTools::PlayClickButtonSound();
    Close();
}

void PropNode::ShowVideoCallBack(bool showAdSuccess) {
    if (!showAdSuccess) {
        // Stays open for another try.
        UIBase::ShowTips("NoAdTips");
        return;
    }
    // Exactly one count rises by one, so two hints become three. Another source changes no count,
    // yet the screen still closes.
    GameData& data = GameData::Get();
    switch (data.AdSource) {
        case game::AdSource::HelperLineProp:
            data.HelperLinePropCount = data.HelperLinePropCount.Value() + 1;
            break;
        case game::AdSource::EraserProp:
            data.EraserPropCount = data.EraserPropCount.Value() + 1;
            break;
        case game::AdSource::HintProp:
            data.HintPropCount = data.HintPropCount.Value() + 1;
            break;
        default:
            break;
    }
    Close();
}

void PropNode::Offer(game::AdSource prop) {
    // Stored before Open because OnOpen reads it to choose the icon and the text.
    _offered = prop;
    Open(ShowType::Pop, true);
}

}  // namespace game
