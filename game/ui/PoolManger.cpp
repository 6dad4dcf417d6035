/*
 * Creates the pools of coins, tips and audio sources under one owner object and lends the audio
 * pool to AudioTools. Each pool is given a static builder, which makes a single object under the
 * parent it is passed, and a count. Awake has to run before a pool accessor is used, because the
 * pools are empty optionals until then; OnDestroy withdraws the pointers that Awake handed out.
 */
#include "game/ui/PoolManger.h"

#include "engine/scene/GameObject.h"
#include "engine/screens/ScreenCheck.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioTools.h"
#include "game/style/Style.h"
#include "game/ui/TipsNode.h"

namespace game {

using engine::GameObject;

void PoolManger::Awake() {
    _instance = this;
    engine::Scene& scene = *OwnerScene();
    _money.emplace(scene, &PoolManger::BuildMoneyIcon, MoneyCount, Owner());
    _tips.emplace(scene, &PoolManger::BuildTip, TipsCount, Owner());
    _audio.emplace(scene, &PoolManger::BuildAudioSource, AudioSourceCount, Owner());
    // AudioTools gets the address of a pool stored inside this component, so it is valid only
    // while the component lives; OnDestroy takes it back.
    AudioTools::SetSourcePool(&*_audio, this);
}

void PoolManger::OnDestroy() {
    AudioTools::SetSourcePool(nullptr, nullptr);
    // A newer instance may have taken the slot in its own Awake; the check leaves that one in
    // place.
    if (_instance.Get() == this) _instance.Reset();
}

GameObject* PoolManger::BuildMoneyIcon(engine::Scene& scene, GameObject* parent) {
    GameObject* coin = scene.Create("MoneyIcon", parent);
    coin->AddComponent<engine::ui::RectTransform>()->SetSizeDelta({72, 72});
    auto* image = coin->AddComponent<engine::ui::Image>();
    image->Shape = engine::render::ShapeKind::Circle;
    image->color = style::Style::Sheet().Tint.FlyingCoin;
    // Taps pass through a coin to whatever it flies over.
    image->RaycastTarget = false;
    coin->AddComponent<engine::screens::MayOverlap>();  // coins fly in a flock
    return coin;
}

GameObject* PoolManger::BuildTip(engine::Scene& scene, GameObject* parent) {
    GameObject* tip = scene.Create("Tips", parent);
    tip->AddComponent<engine::ui::RectTransform>()->SetSizeDelta({820, 120});
    tip->AddComponent<engine::ui::CanvasGroup>()->BlocksRaycasts = false;
    auto* panel = tip->AddComponent<engine::ui::Image>();
    panel->color = style::Style::Sheet().Tint.TipFill;
    panel->Shape = engine::render::ShapeKind::RoundedRect;
    // Half of the height of 120, so the two ends are full half circles.
    panel->CornerRadius = 60;
    panel->RaycastTarget = false;
    GameObject* des = scene.Create("des", tip);
    // Insets of 40 on the left and right leave 740 of the 820 width for the text.
    des->AddComponent<engine::ui::RectTransform>()->Stretch({40, 0}, {-40, 0});
    auto* text = des->AddComponent<engine::ui::Text>();
    text->FontSize = 44;
    // Two lines and a smaller size for the longer languages.
    text->Wrap = true;
    text->BestFit = true;
    text->MinFontSize = 32;
    text->color = style::Style::Sheet().Tint.TipInk;
    // TipsNode writes the words through this handle and skips them when it is unset.
    tip->AddComponent<TipsNode>()->des = text;
    return tip;
}

GameObject* PoolManger::BuildAudioSource(engine::Scene& scene, GameObject* parent) {
    return scene.Create("AudioSource", parent);
}

}  // namespace game
