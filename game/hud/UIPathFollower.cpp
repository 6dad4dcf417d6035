#include "game/hud/UIPathFollower.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/screens/ScreenCheck.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/JsbScriptSDK.h"
#include "game/audio/AudioTools.h"
#include "game/economy/GameData.h"
#include "game/economy/RewardManager.h"
#include "game/economy/Wallet.h"
#include "game/log/LogTool.h"
#include "game/play/ArrowGameManager.h"
#include "game/play/FingerManager.h"
#include "game/play/LineController.h"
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
// The band between the head bar and the zoom bar, in canvas units; the bubble may pass over the
// marquee, which is only for show.
constexpr float kBandTop = 330, kBandBottomFromEnd = 400;
// Kept between the bubble and the lines or the column's edge; the lines' half width and more.
constexpr float kGap = 12, kLineReach = 30;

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

namespace {
// Watches the board and the window from the path's layer (the bubble itself sleeps while it
// cools down) and moves the bubble's lane when either changes.
class BubbleLaneKeeper final : public engine::Component {
public:
    engine::Handle<UIPathFollower> follower;

protected:
    void Update() override {
        ArrowGameManager* manager = ArrowGameManager::HasInstance() ? ArrowGameManager::Instance() : nullptr;
        UIPathFollower* f = follower.Get();
        auto* rect = Owner()->GetComponent<engine::ui::RectTransform>();
        auto* canvas = rect ? rect->GetCanvas() : nullptr;
        const engine::render::Camera* cam = engine::render::Camera::Main(*OwnerScene());
        if (!manager || !f || !canvas || !cam || canvas->ScaleFactor() <= 0) return;
        if (manager->Lines().empty() && !_hasLines) return;
        const float s = canvas->ScaleFactor();
        // The first level's tip banner is read as part of the board: the bubble keeps off it too.
        // It finds its own place once the lines have grown, maybe after the bubble chose a lane:
        // a move of the banner is looked at in the same frame.
        std::optional<engine::Rect> banner;
        if (engine::GameObject* hud = Owner()->Parent())
            if (engine::GameObject* b = hud->Find("BottomBar/node/guidTipsGroup");
                b && b->ActiveInHierarchy())
                if (auto* r = b->GetComponent<engine::ui::RectTransform>()) {
                    const engine::Rect at = r->ScreenRect();
                    banner = engine::Rect{at.x / s, at.y / s, at.w / s, at.h / s};
                }
        const bool bannerMoved = banner != _banner;
        _banner = banner;
        // Looked at every second while there are lines (a board laid out, its lines grown in, a
        // resize); without (an ending) only when the banner moves. The bubble keeps its lane while
        // that still holds it.
        const bool look = !manager->Lines().empty() && (_wait -= GetClock().DeltaTime()) <= 0;
        if (look) _wait = 1.0;
        if (!look && !bannerMoved) return;
        const int w = cam->PixelWidth(), h = cam->PixelHeight();
        const float canvasW = static_cast<float>(w) / s, canvasH = static_cast<float>(h) / s;
        BubbleSpace space;
        space.ColumnWidth = std::min(canvasW, 1080.f);
        space.Top = kBandTop;
        space.Bottom = canvasH - kBandBottomFromEnd;
        const float left = (canvasW - space.ColumnWidth) / 2;
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const auto& entry : manager->Lines())
            if (const LineController* line = manager->GetLine(entry.first))
                for (const engine::Vec2& p : line->points) {
                    const engine::Vec2 at = cam->WorldToScreen(line->Owner()->TransformPoint(p)) * (1 / s);
                    x0 = std::min(x0, at.x), x1 = std::max(x1, at.x);
                    y0 = std::min(y0, at.y), y1 = std::max(y1, at.y);
                }
        if (x0 <= x1) {
            _lines = {x0 - kLineReach, y0 - kLineReach, x1 - x0 + 2 * kLineReach, y1 - y0 + 2 * kLineReach};
            _hasLines = true;
        } else if (!_hasLines) {
            return;
        }
        // A level's last line gone, its ending shows: the bubble keeps to where the board was.
        x0 = _lines.x, y0 = _lines.y, x1 = _lines.x + _lines.w, y1 = _lines.y + _lines.h;
        if (banner) {
            x0 = std::min(x0, banner->x), y0 = std::min(y0, banner->y);
            x1 = std::max(x1, banner->x + banner->w), y1 = std::max(y1, banner->y + banner->h);
        }
        space.Board = {x0 - left, y0, x1 - x0, y1 - y0};
        // The layer is 1080 wide; the visible column may be narrower.
        const float shift = (1080 - space.ColumnWidth) / 2;
        BubbleLane now = f->Lane();
        for (engine::Vec2& p : now.Path) p.x -= shift;
        if (f->Placed() && now.Shown && BubbleLaneFits(now, space)) return;
        BubbleLane lane = PlaceBubble(space);
        for (engine::Vec2& p : lane.Path) p.x += shift;
        if (!f->Placed() || !(lane == f->Lane())) f->Place(lane);
    }

private:
    double _wait = 0;
    std::optional<engine::Rect> _banner;
    engine::Rect _lines;  // the last board's lines with their reach, in canvas units
    bool _hasLines = false;
};
}  // namespace

bool BubbleLaneFits(const BubbleLane& lane, const BubbleSpace& space) {
    const engine::Vec2 half = UIPathFollower::Footprint * (lane.Scale / 2);
    const engine::Rect& b = space.Board;
    for (const engine::Vec2& p : lane.Path) {
        const float x0 = p.x - half.x, x1 = p.x + half.x, y0 = p.y - half.y, y1 = p.y + half.y;
        if (x0 < 0 || x1 > space.ColumnWidth || y0 < space.Top || y1 > space.Bottom) return false;
        if (x0 < b.x + b.w && x1 > b.x && y0 < b.y + b.h && y1 > b.y) return false;
    }
    return !lane.Path.empty();
}

BubbleLane PlaceBubble(const BubbleSpace& space) {
    const engine::Vec2 size = UIPathFollower::Footprint;
    const engine::Rect& b = space.Board;
    struct Margin {
        float x0, y0, x1, y1;
        bool down;  // a lane down the side, else across
    };
    const Margin margins[] = {
        {b.x + b.w + kGap, space.Top, space.ColumnWidth - kGap, space.Bottom, true},
        {kGap, space.Top, b.x - kGap, space.Bottom, true},
        {kGap, space.Top, space.ColumnWidth - kGap, b.y - kGap, false},
        {kGap, b.y + b.h + kGap, space.ColumnWidth - kGap, space.Bottom, false},
    };
    BubbleLane best;
    const Margin* chosen = nullptr;
    for (const Margin& m : margins) {
        const float scale = std::min({1.f, (m.x1 - m.x0) / size.x, (m.y1 - m.y0) / size.y});
        if (scale >= UIPathFollower::MinScale && (!chosen || scale > best.Scale + 1e-4f)) {
            chosen = &m;
            best.Scale = scale;
        }
    }
    if (!chosen) return {};
    best.Shown = true;
    const engine::Vec2 half = size * (best.Scale / 2);
    const float cx = (chosen->x0 + chosen->x1) / 2, cy = (chosen->y0 + chosen->y1) / 2;
    if (chosen->down) {
        const float top = chosen->y0 + half.y, bottom = chosen->y1 - half.y;
        for (float t : {0.f, 1 / 3.f, 2 / 3.f, 1.f, 0.f}) best.Path.push_back({cx, top + (bottom - top) * t});
    } else {
        const float right = chosen->x1 - half.x, left = chosen->x0 + half.x;
        for (float t : {0.f, 1 / 3.f, 2 / 3.f, 1.f, 0.f})
            best.Path.push_back({right + (left - right) * t, cy});
    }
    return best;
}

UIPathFollower* UIPathFollower::Create(engine::GameObject* canvas) {
    const auto& st = style::Style::Sheet();
    const auto& c = st.Colors;
    // Until a board says where its margins are: down the right edge.
    const float x = 1080 - kGap - Footprint.x / 2;
    const float y0 = kBandTop + Footprint.y / 2, y1 = 1920 - kBandBottomFromEnd - Footprint.y / 2;
    const engine::Vec2 start[] = {
        {x, y0}, {x, y0 + (y1 - y0) / 3}, {x, y0 + 2 * (y1 - y0) / 3}, {x, y1}, {x, y0}};
    std::vector<engine::ui::Widget> points;
    for (size_t i = 0; i < std::size(start); ++i)
        points.push_back(Box("pathPoint" + std::to_string(i))
                             .Pin(anchor::TopLeft)
                             .Pivot({0.5f, 0.5f})
                             .At({start[i].x, -start[i].y})
                             .Size({4, 4}));
    // The path runs in the 1080-wide play column, so a wide window keeps the bubble by the board.
    engine::GameObject* layer =
        engine::ui::Build(canvas, Box("OnlineRewardPath")
                                      .Anchors({0.5f, 0}, {0.5f, 1})
                                      .Tune<engine::ui::RectTransform>([](engine::ui::RectTransform& r) {
                                          r.SetSizeDelta({1080, 0});
                                      })
                                      .NoRaycast()
                                      .AddChildren(points)
                                      .With<BubbleLaneKeeper>());
    // The footprint's centre is the path point; the disc sits at its top, the label under it
    // over the disc's lower edge.
    constexpr float labelHeight = Footprint.y - DiscSize + 30;
    // clang-format off
    engine::GameObject* bubble = engine::ui::Build(layer, Box("OnlineRewardBubble").Pin(anchor::TopLeft).Pivot({0.5f, 0.5f}).At({start[0].x, -start[0].y}).Size(Footprint).NoRaycast().Children(
        Box("disc").Pin(anchor::Top).Size({DiscSize, DiscSize}).Children(
            Box("glow").Stretch().Graphic<BubbleDisc>([&c](BubbleDisc& disc) { disc.color = c.Reward; disc.Shape = engine::render::ShapeKind::Circle; }).Button().OnClick(&UIPathFollower::BtnOnClick),
            hud::IconGlyph("gift", "card_giftcard", c.InkOnDark, 76).Pin(anchor::Center).At({0, 10}).NoRaycast()),
        // Two lines when a language's name for it is long, at no less than the smallest size.
        Box("label").Pin(anchor::Bottom).Size({Footprint.x, labelHeight}).RoundRect(c.Surface, 28).NoRaycast().With<engine::screens::MayOverlap>().Children(
            Box("text").Stretch({8, 4}, {-8, -4}).Label(StringKey::GetWord("OnlineReward"), st.Fonts.Caption, c.Ink).Tune<engine::ui::Text>([](engine::ui::Text& t) {
                t.Bold = true; t.BestFit = true; t.Wrap = true; t.LineSpacing = 0.9f; t.MinFontSize = style::FontSizes::Minimum; }).With<LanguageLabel>([](LanguageLabel& l) { l.key = "OnlineReward"; })))
        .With<UIPathFollower>());
    // clang-format on
    auto* follower = bubble->GetComponent<UIPathFollower>();
    for (engine::GameObject* point : layer->Children())
        if (point != bubble) follower->pathArray.push_back(point);
    layer->GetComponent<BubbleLaneKeeper>()->follower = follower;
    return follower;
}

void UIPathFollower::Start() {
    _initPos = Owner()->Position();
    if (pathArray.empty()) {
        LogTool::LogWarning("路径点数组未设置！");
        return;
    }
    BuildTween();
    _flyTween.Pause();
    _waitingForLevel = true;
}

void UIPathFollower::BuildTween() {
    std::vector<engine::Vec3> points;
    for (const auto& p : pathArray)
        if (p) points.push_back(p->Position());
    if (points.empty()) return;
    _flyTween.Kill();
    engine::Handle<UIPathFollower> self = this;
    _flyTween = GetTweens()
                    .Path(Owner(), points, duration)
                    .SetEase(engine::Ease::Linear)
                    .SetAutoKill(false)
                    .SetLoops(loop ? -1 : 1)
                    .OnStepComplete([self] {
                        if (UIPathFollower* f = self.Get()) f->FlyFinish();
                    });
    _initPos = points.front();
}

void UIPathFollower::Place(const BubbleLane& lane) {
    _lane = lane;
    _placed = true;
    _noRoom = !lane.Shown;
    if (!lane.Shown) {
        // No margin holds it: it stays away rather than cover lines, its cool-down untouched.
        _flyTween.Pause();
        Owner()->SetActive(false);
        return;
    }
    for (size_t i = 0; i < pathArray.size() && i < lane.Path.size(); ++i)
        if (engine::GameObject* p = pathArray[i].Get())
            if (auto* r = p->GetComponent<engine::ui::RectTransform>())
                r->SetAnchoredPosition({lane.Path[i].x, -lane.Path[i].y});
    Owner()->SetLocalScale({lane.Scale, lane.Scale});
    // Shrunk to fit a narrow band, the label would be too small to read: the gift says enough.
    if (engine::GameObject* label = Owner()->Find("label")) label->SetActive(lane.Scale >= LabelScale);
    if (auto* r = Owner()->GetComponent<engine::ui::RectTransform>())
        r->SetAnchoredPosition({lane.Path.front().x, -lane.Path.front().y});
    // The points' positions follow at the next layout; the tween is rebuilt from them then.
    _rebuild = 2;
    if (!_cooling) Owner()->SetActive(true);
}

void UIPathFollower::Update() {
    // Two frames: the moved points have their new positions once a layout has run.
    if (_rebuild > 0 && --_rebuild == 0) {
        const bool playing = _flyTween.IsPlaying();
        BuildTween();
        Owner()->SetPosition(_initPos);
        if (!playing || _waitingForLevel) _flyTween.Pause();
    }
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
    _cooling = true;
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
    _cooling = false;
    if (_noRoom) return;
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
    Wallet::Promise(static_cast<long long>(std::floor(
                        static_cast<float>(RewardManager::GetReward(GameData::Get().PassCount.Value(),
                                                                    GameData::Get().CashCount.Value())) *
                        OnlineRewardRate)),
                    OnlineReason);
    GameData::Get().AdSource = AdSource::OnlineRewaard;
    JsbScriptSDK::ShowVideo(AdType::ComparisonAd);
}

}  // namespace game
