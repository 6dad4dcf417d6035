#include "game/hud/UIPathFollower.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/JsbScriptSDK.h"
#include "game/audio/AudioTools.h"
#include "game/economy/GameData.h"
#include "game/economy/RewardManager.h"
#include "game/economy/Wallet.h"
#include "game/log/LogTool.h"
#include "game/play/FingerManager.h"
#include "game/play/LineGeneratorScene.h"
#include "game/style/Style.h"
#include "game/text/StringKey.h"
#include "game/ui/CountdownManager.h"
#include "game/ui/HudWidgets.h"
#include "game/ui/LanguageLabel.h"

namespace game {

using engine::ui::Box;
namespace anchor = engine::ui::anchor;

namespace {
// Where the bubble drifts: down the right edge of the play column and back up, under the head
// bar, mostly in the margin beside the board.
constexpr engine::Vec2 kPath[] = {{-74, -560}, {-86, -820}, {-74, -1080}, {-88, -1320}, {-74, -560}};

// The bubble's disc. It drifts over the board's edge, so a tap that would reach a line goes
// through to the line instead.
class BubbleDisc final : public engine::ui::Image {
public:
    bool HitTest(engine::Vec2 localPoint, engine::Vec2 screenPoint) const override {
        return Image::HitTest(localPoint, screenPoint) && !LineUnder(screenPoint);
    }

private:
    bool LineUnder(engine::Vec2 screen) const {
        if (!LineGeneratorScene::HasInstance() || !FingerManager::HasInstance()) return false;
        const engine::render::Camera* cam = engine::render::Camera::Main(*OwnerScene());
        if (!cam) return false;
        return LineGeneratorScene::Instance()->GetLineIdAtWorldPosition(
                   cam->ScreenToWorld(screen), FingerManager::Instance()->Range()) >= 0;
    }
};
}  // namespace

UIPathFollower* UIPathFollower::Create(engine::GameObject* canvas) {
    const auto& st = style::Style::Sheet();
    const auto& c = st.Colors;
    std::vector<engine::ui::Widget> points;
    for (size_t i = 0; i < std::size(kPath); ++i)
        points.push_back(
            Box("pathPoint" + std::to_string(i)).Pin(anchor::TopRight).At(kPath[i]).Size({4, 4}));
    // The path runs in the 1080-wide play column, so a wide window keeps the bubble by the board.
    engine::GameObject* layer =
        engine::ui::Build(canvas, Box("OnlineRewardPath")
                                      .Anchors({0.5f, 0}, {0.5f, 1})
                                      .Tune<engine::ui::RectTransform>([](engine::ui::RectTransform& r) {
                                          r.SetSizeDelta({1080, 0});
                                      })
                                      .NoRaycast()
                                      .AddChildren(points));
    // clang-format off
    engine::GameObject* bubble = engine::ui::Build(layer, Box("OnlineRewardBubble").Pin(anchor::TopRight).At(kPath[0]).Size({140, 140}).Children(
        Box("glow").Stretch().Graphic<BubbleDisc>([&c](BubbleDisc& disc) { disc.color = c.Reward; disc.Shape = engine::render::ShapeKind::Circle; }).Button().OnClick(&UIPathFollower::BtnOnClick),
        hud::IconGlyph("gift", "card_giftcard", c.InkOnDark, 76).Pin(anchor::Center).At({0, 10}).NoRaycast(),
        Box("label").Pin(anchor::Bottom).At({0, -30}).Size({260, 52}).RoundRect(c.Surface, 28).NoRaycast().Children(
            hud::WordLabel("text", "OnlineReward", st.Fonts.Caption, c.Ink).Stretch({10, 0}, {-10, 0})))
        .With<UIPathFollower>());
    // clang-format on
    auto* follower = bubble->GetComponent<UIPathFollower>();
    for (engine::GameObject* point : layer->Children()) follower->pathArray.push_back(point);
    return follower;
}

void UIPathFollower::Start() {
    _initPos = Owner()->Position();
    if (pathArray.empty()) {
        LogTool::LogWarning("路径点数组未设置！");
        return;
    }
    std::vector<engine::Vec3> points;
    for (const auto& p : pathArray)
        if (p) points.push_back(p->Position());
    engine::Handle<UIPathFollower> self = this;
    _flyTween = GetTweens()
                    .Path(Owner(), points, duration)
                    .SetEase(engine::Ease::Linear)
                    .SetAutoKill(false)
                    .SetLoops(loop ? -1 : 1)
                    .OnStepComplete([self] {
                        if (UIPathFollower* f = self.Get()) f->FlyFinish();
                    });
    _flyTween.Pause();
    _waitingForLevel = true;
}

void UIPathFollower::Update() {
    // Still on the first two levels: it starts once the player reaches level 3.
    if (_waitingForLevel && GameData::Get().PassCount.Value() > 2) {
        _waitingForLevel = false;
        _flyTween.Play();
    }
}

void UIPathFollower::StartCountdown(int seconds) {
    CountdownManager* countdowns = CountdownManager::Instance();
    if (!countdowns) return;
    countdowns->StopCountdown(_countdownId);
    engine::Handle<UIPathFollower> self = this;
    _countdownId = countdowns->StartCountdown(static_cast<float>(seconds), [self] {
        if (UIPathFollower* f = self.Get()) f->TimeFinishCallBack();
    });
}

void UIPathFollower::FlyFinish() {
    StopAnim();
    StartCountdown(_intervalTime);
}

void UIPathFollower::StopAnim() {
    _flyTween.Pause();
    Owner()->SetActive(false);
}

void UIPathFollower::ResetAndPlay() {
    Owner()->SetPosition(_initPos);
    Owner()->SetActive(true);
    // Tapped on level 1 or 2: back, still, until level 3 starts it.
    if (_waitingForLevel) return;
    _flyTween.Restart();
}

void UIPathFollower::BtnOnClick() {
    AudioTools::PlayClickButtonSound();
    StopAnim();
    StartCountdown(_coolTime);
    // The online gift: half as much again as a level's reward, for a rewarded ad; the head bar's
    // answer hands it to the gained-money screen.
    // Owed from the tap, paid when the ad answers (or at the next start if the game ends first).
    Wallet::Promise(
        static_cast<long long>(std::floor(static_cast<float>(RewardManager::GetReward()) * OnlineRewardRate)),
        OnlineReason);
    GameData::Get().AdSource = AdSource::OnlineRewaard;
    JsbScriptSDK::ShowVideo(AdType::ComparisonAd);
}

}  // namespace game
