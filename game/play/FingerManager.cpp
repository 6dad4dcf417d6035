/*
 * Turns pointer events and per-frame touch polling into taps, path previews and camera moves.
 * OnPointerDown records the time, place and line of a press; Update may turn it into a long press,
 * OnBeginDrag into a pan, and OnPointerClick accepts what is left as a tap and passes it to
 * TapLine. Pans and zooms end in ClampCameraToRangeRect, which relies on the corners and home
 * position ReadCorners took. The flags for dragging, pinching and a triggered long press keep one
 * gesture from also acting as another.
 */
#include "game/play/FingerManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/render/Camera.h"
#include "engine/render/PolylineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/Scene.h"
#include "engine/screens/ScreenCheck.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/GameData.h"
#include "game/log/LogTool.h"
#include "game/play/ArrowGameManager.h"
#include "game/play/LineController.h"
#include "game/play/LineGeneratorScene.h"
#include "game/play/PlayHud.h"
#include "game/style/Pictures.h"
#include "game/style/Style.h"

namespace game {

using engine::Vec2;

void FingerManager::ResetStatics() {
    OnLevel5GestureDetected.Clear();
    ResetInstance();
}

engine::render::Camera* FingerManager::MainCamera() const {
    return engine::render::Camera::Main(*OwnerScene());
}

// Without a main camera the screen point comes back unchanged.
Vec2 FingerManager::ScreenToWorld(Vec2 screen) const {
    auto* cam = MainCamera();
    return cam ? cam->ScreenToWorld(screen) : screen;
}

float FingerManager::Range() const {
    float scale = 1.0f;
    if (const LineGeneratorScene* board = LineGeneratorScene::Instance()) {
        scale = board->ScaleSize();
        // A window resize refits the board by scaling it: the reach follows the cells as drawn.
        if (const engine::GameObject* parent = board->gridPointPrent.Get()) scale *= parent->LossyScale().x;
    }
    // Half a cell plus 40 percent, so neighbouring reaches overlap a little: a combined scale of 1
    // gives 0.7 world units, a scale of 2 gives 1.4.
    return scale * 0.5f * 1.4f;
}

void FingerManager::Start() {
    if (auto* events = GetEvents()) events->SetFallbackTarget(Owner());
    ReadCorners();
    // Registered once; a later Start finds the template there and leaves it alone.
    if (!engine::Prefabs::Has(BubblePrefab)) engine::Prefabs::Register(BubblePrefab, &BuildClickBubble);
}

void FingerManager::ReadCorners() {
    auto* cam = MainCamera();
    if (!cam) return;
    if (LineGeneratorScene::Instance())
        if (auto* rect = LineGeneratorScene::Instance()->rangeRect.Get()) {
            const auto c = rect->GetWorldCorners();
            for (size_t i = 0; i < 4; ++i) _corners[i] = c[i];
            _haveCorners = true;
            // Taken together with the corners because the clamp measures from both. Wherever the
            // camera stands at this moment becomes the home that ResetCameraPos returns to.
            _initCameraWorldPos = cam->Owner()->Position();
        }
}

// Restores the place only; the zoom is left as it is.
void FingerManager::ResetCameraPos() {
    if (auto* cam = MainCamera()) cam->Owner()->SetPosition(_initCameraWorldPos);
}

float FingerManager::FitSize() {
    return PlayHud::Bottom() ? PlayHud::Bottom()->CurrentMaxSize() : MaxSize;
}

void FingerManager::ClampCameraToRangeRect(engine::render::Camera& cam) const {
    if (!_haveCorners) return;
    // The centre stays on the board area, so the board never leaves the view; over the last
    // quarter of the zoom-out the room shrinks to none, so a full zoom-out re-centres the board.
    const float fit = FitSize();
    // Shows how much of the room to pan is open. With a fit of 20, size 20 gives 0, size 17.5
    // gives 0.5, and 15 or less gives 1.
    const float t = fit > 0 ? std::clamp(RecentreRate * (1 - cam.Size / fit), 0.0f, 1.0f) : 0.0f;
    const engine::Vec3 home = _initCameraWorldPos;
    engine::Vec3 p = cam.Owner()->Position();
    // Corner 0 serves as the low end and corner 2 as the high end on both axes. At t 0 both limits
    // meet at home; at t 1 they are the corners themselves.
    p.x = std::clamp(p.x, home.x + (_corners[0].x - home.x) * t, home.x + (_corners[2].x - home.x) * t);
    p.y = std::clamp(p.y, home.y + (_corners[0].y - home.y) * t, home.y + (_corners[2].y - home.y) * t);
    // Update calls this each frame while panning is allowed, so the position is written only when
    // the clamp changed it.
    if (p.x != cam.Owner()->Position().x || p.y != cam.Owner()->Position().y) cam.Owner()->SetPosition(p);
}

std::optional<FingerManager::View> FingerManager::ViewShowing(engine::Vec2 lo, engine::Vec2 hi,
                                                              float margin) const {
    if (!_haveCorners) return std::nullopt;
    const engine::Vec3 home = _initCameraWorldPos;
    const float fit = FitSize();
    const Vec2 area{_corners[2].x - _corners[0].x, _corners[2].y - _corners[0].y};
    if (area.x <= 0 || area.y <= 0 || fit <= 0) return std::nullopt;
    lo = {lo.x - margin, lo.y - margin};
    hi = {hi.x + margin, hi.y + margin};
    // The board area shrinks with the view: at size s it spans area x s / fit.
    float size = std::max((hi.x - lo.x) / area.x, (hi.y - lo.y) / area.y) * fit;
    // For an area of 20 x 30 and a fit of 20, a box of 12 x 6 with its margin needs max(0.6, 0.2)
    // * 20 = 12. Smaller boxes stop at MinSize.
    size = std::clamp(size, MinSize, fit);
    const float k = size / fit;
    // Centred on the line in the shrunk area, whose centre sits off the camera's as when fitted.
    const Vec2 off{((_corners[0].x + _corners[2].x) / 2 - home.x) * k,
                   ((_corners[0].y + _corners[2].y) / 2 - home.y) * k};
    // Grows more slowly than the clamp's factor: at 0.9 of the fit it is 0.1 against 0.4. With
    // home between the corners, the place found here is one the clamp leaves alone.
    const float t = 1 - k;
    const float x = std::clamp((lo.x + hi.x) / 2 - off.x, home.x + (_corners[0].x - home.x) * t,
                               home.x + (_corners[2].x - home.x) * t);
    const float y = std::clamp((lo.y + hi.y) / 2 - off.y, home.y + (_corners[0].y - home.y) * t,
                               home.y + (_corners[2].y - home.y) * t);
    return View{{x, y, home.z}, size};
}

// Drops both the candidate line and the triggered state, so this press no longer keeps
// OnPointerClick from tapping.
void FingerManager::CancelLongPress() {
    if (LineGeneratorScene::Instance()) LineGeneratorScene::Instance()->HideSingleExitHelperLine();
    _longPressLineId = -1;
    _longPressTriggered = false;
}

bool FingerManager::ShouldTriggerLevel5Gesture() const {
    GameData& data = GameData::Get();
    return data.PassCount == GameData::FristLvIndex + 5 && !data.ScaleSizeGuide;
}

void FingerManager::TriggerLevelGestureEvent() {
    if (!ShouldTriggerLevel5Gesture()) return;
    // Set before the event is raised, so a handler that leads back here does not raise it twice.
    GameData::Get().ScaleSizeGuide = true;
    OnLevel5GestureDetected();
    LogTool::Log("[FingerManager] 第5关手势事件已触发！");
}

// ---- pointer handlers ----------------------------------------------------------------------

void FingerManager::OnPointerDown(engine::ui::PointerEventData& e) {
    auto* events = GetEvents();
    // Further fingers must not overwrite the time and place of the first, which the tap and long
    // press tests compare against.
    if (events && events->TouchCount() > 1) return;
    _pointerDownTime = GetClock().Time();
    _pointerDownScreenPos = e.Position;
    _lastPointerScreenPos = e.Position;
    _longPressTriggered = false;
    _isDragging = false;
    // Only a candidate for the long press; Update decides whether it becomes one. A negative id
    // means there is nothing to wait for.
    _longPressLineId =
        LineGeneratorScene::Instance()->GetLineIdAtWorldPosition(ScreenToWorld(e.Position), Range());
    TriggerLevelGestureEvent();
}

void FingerManager::OnPointerUp(engine::ui::PointerEventData& e) {
    _lastPointerScreenPos = e.Position;
    if (LineGeneratorScene::Instance()) LineGeneratorScene::Instance()->HideSingleExitHelperLine();
    // _longPressTriggered stays set here, because OnPointerClick reads it to refuse a tap after a
    // preview.
    _longPressLineId = -1;
}

void FingerManager::OnPointerClick(engine::ui::PointerEventData& e) {
    TriggerLevelGestureEvent();
    ArrowGameManager* manager = ArrowGameManager::Instance();
    if (_longPressTriggered || _isDragging || manager->gamePause) return;
    // With hold to preview on, a release after 0.25 seconds is too late for a tap and too early
    // for a path, so it does nothing. With it off, the length of the hold does not matter.
    const double held = GetClock().Time() - _pointerDownTime;
    if ((held > ClickDurationThreshold && GameData::Get().HoldToPreview) ||
        (e.Position - _pointerDownScreenPos).Length() > LongPressMoveThreshold)
        return;
    const Vec2 world = ScreenToWorld(e.Position);
    if (GameData::Get().IsTest) DrawDebugDot(world);
    // Shown before the line lookup, so a tap on an empty place gets its bubble too.
    ShowClickBubble(e.Position);
    TapLine(LineGeneratorScene::Instance()->GetLineIdAtWorldPosition(world, Range()));
}

// True means the line was given the click, not that it moved. The pause is tested again here
// because BoardFocus calls this directly.
bool FingerManager::TapLine(int lineId) {
    ArrowGameManager* manager = ArrowGameManager::Instance();
    if (lineId < 0 || !manager || manager->gamePause) return false;
    LineController* line = manager->GetLine(lineId);
    if (!line) return false;
    line->HandleClick();
    return true;
}

void FingerManager::OnBeginDrag(engine::ui::PointerEventData& e) {
    _isDragging = true;
    // A finger that drags is no longer waiting for a long press.
    _longPressLineId = -1;
    TriggerLevelGestureEvent();
    // The world point under the finger is the anchor that OnDrag holds on to.
    if (_canDrag && !_cameraLocked) _dragStartWorldPos = ScreenToWorld(e.Position);
}

void FingerManager::OnDrag(engine::ui::PointerEventData& e) {
    _lastPointerScreenPos = e.Position;
    TriggerLevelGestureEvent();
    if (!_canDrag || _cameraLocked || _isPinching || ArrowGameManager::Instance()->gamePause) return;
    auto* cam = MainCamera();
    if (!cam) return;
    const Vec2 now = ScreenToWorld(e.Position);
    engine::Vec3 p = cam->Owner()->Position();
    // Moves the camera so the anchor is under the finger again: anchored at x 3 with x 5 now under
    // the finger, the camera goes 2 to the left. The anchor therefore needs no update between
    // drags.
    p.x += _dragStartWorldPos.x - now.x;
    p.y += _dragStartWorldPos.y - now.y;
    cam->Owner()->SetPosition(p);
    ClampCameraToRangeRect(*cam);
}

// ---- every frame ---------------------------------------------------------------------------

void FingerManager::SetCameraSize(float size) {
    auto* cam = MainCamera();
    if (!cam) return;
    const float max = PlayHud::Bottom() ? PlayHud::Bottom()->CurrentMaxSize() : MaxSize;
    cam->Size = size < MinSize ? MinSize : size > max ? max : size;
    // Comes after the size is set, since the room to pan depends on it.
    ClampCameraToRangeRect(*cam);
    if (IBottomBar* bottom = PlayHud::Bottom()) bottom->SyncSlider(cam->Size);
}

void FingerManager::OnWheel(float delta) {
    if (!_canDrag || _cameraLocked || delta == 0) return;
    auto* cam = MainCamera();
    // Only the sign of delta counts: a size of 20 becomes 19 or 21 however large the delta is.
    if (!cam) return;
    // Away from the user zooms in (a smaller view), like spreading two fingers.
    SetCameraSize(cam->Size + (delta > 0 ? -ZoomStep : ZoomStep));
    TriggerLevelGestureEvent();
}

void FingerManager::Update() {
    auto* events = GetEvents();
    const size_t touches = events ? events->TouchCount() : 0;
    if (touches > 0) _lastPointerScreenPos = events->Touches()[0].Position;

    // A held finger sends nothing: poll every frame until the long press is decided.
    if (!_isPinching && !_isDragging && !_longPressTriggered && _longPressLineId >= 0)
        GetClock().RequestFrame();
    // With hold to preview off a held press is a slow tap: no path, and the release taps.
    if (!_isPinching && !_isDragging && !_longPressTriggered && _longPressLineId >= 0 &&
        GameData::Get().HoldToPreview && GetClock().Time() - _pointerDownTime >= LongPressDuration) {
        // The move is judged once, when the time is up. A finger 15 or more away loses its
        // candidate and gets no preview until the next press.
        if ((_lastPointerScreenPos - _pointerDownScreenPos).Length() < LongPressMoveThreshold) {
            _longPressTriggered = true;
            LineGeneratorScene::Instance()->ShowSingleExitHelperLine(_longPressLineId);
            TriggerLevelGestureEvent();
        } else {
            _longPressLineId = -1;
        }
    }

    // Placed after the long press check, so previews work even while the camera is locked.
    if (!_canDrag || _cameraLocked) return;
    // Whatever zoomed (the bar's buttons and slider too), the view stays on the board.
    if (auto* cam = MainCamera()) ClampCameraToRangeRect(*cam);
    if (touches == 2) {
        if (_longPressTriggered && LineGeneratorScene::Instance())
            LineGeneratorScene::Instance()->HideSingleExitHelperLine();
        // A second finger turns the press into a pinch, so the path and its candidate are dropped.
        _longPressTriggered = false;
        _longPressLineId = -1;
        const float d = (events->Touches()[0].Position - events->Touches()[1].Position).Length();
        if (_isPinching) {
            // _lastPinchDist is kept on this return, so slow movement adds up. From 100, a
            // distance of 103 is skipped, then 106 counts as 6 and shrinks the size by 0.18.
            if (std::fabs(d - _lastPinchDist) < PinchDeadZone) return;
            auto* cam = MainCamera();
            if (!cam) return;
            const float size = cam->Size + (d - _lastPinchDist) * -PinchSensitivity;
            _lastPinchDist = d;
            SetCameraSize(size);
            TriggerLevelGestureEvent();
        } else {
            _isPinching = true;
            // The first frame of a pinch only stores the distance; there is nothing to compare it
            // with yet.
            _lastPinchDist = d;
        }
    } else if (_isPinching) {
        _isPinching = false;
        // The finger that stays down gets a new anchor. With the old one, its next drag would make
        // the view jump.
        if (touches == 1) _dragStartWorldPos = ScreenToWorld(events->Touches()[0].Position);
    }
}

// ---- feedback ------------------------------------------------------------------------------

engine::GameObject* FingerManager::BuildClickBubble(engine::Scene& scene, engine::GameObject* parent) {
    const auto& colors = style::Style::Sheet().Colors;
    engine::GameObject* bubble = scene.Create("ClickBubble", parent);
    bubble->AddComponent<engine::ui::RectTransform>()->SetSizeDelta({100, 100});
    // Neither the group nor its images take pointers, so a bubble does not block the next tap on
    // the same spot.
    bubble->AddComponent<engine::ui::CanvasGroup>()->BlocksRaycasts = false;
    auto* ring = bubble->AddComponent<engine::ui::Image>();
    ring->Shape = engine::render::ShapeKind::Ring;
    ring->Outline = 7;
    ring->color = engine::Color{colors.Ink.r, colors.Ink.g, colors.Ink.b, 0.35f};
    ring->RaycastTarget = false;
    engine::GameObject* disc = scene.Create("disc", bubble);
    // The inset equals the ring's outline, so the disc fills the space inside it: 86 of the 100
    // units.
    disc->AddComponent<engine::ui::RectTransform>()->Stretch({7, 7}, {-7, -7});
    auto* fill = disc->AddComponent<engine::ui::Image>();
    fill->Shape = engine::render::ShapeKind::Circle;
    fill->color = engine::Color{colors.Ink.r, colors.Ink.g, colors.Ink.b, 0.1f};
    fill->RaycastTarget = false;
    bubble->AddComponent<engine::screens::MayOverlap>();  // it lands on whatever was tapped
    return bubble;
}

void FingerManager::ShowClickBubble(Vec2 screen) {
    engine::ui::Canvas* canvas = uiCanvas.Get();
    auto* cam = MainCamera();
    if (!canvas || !cam || !canvas->Rect() || !engine::Prefabs::Has(BubblePrefab)) return;
    // Built at the first tap, since the pool needs the canvas.
    if (!_bubbles)
        _bubbles.emplace(engine::Pool::FromPrefab(*OwnerScene(), BubblePrefab, 2, canvas->Owner()));
    engine::GameObject* bubble = _bubbles->Take(canvas->Owner());
    if (!bubble) return;
    const Vec2 local = canvas->Rect()->ScreenToLocal(screen);
    bubble->SetLocalPosition({local.x, local.y, 0});
    // Canvas height over twice the camera size gives canvas units per world unit, and 50 is the
    // bubble's radius at scale 1. A range of 0.7, a height of 1920 and a size of 20 give 0.672.
    const float scale = Range() * canvas->Size().y / (2 * cam->Size * 50);
    bubble->SetLocalScale({scale * 0.6f, scale * 0.6f});
    auto* group = bubble->GetComponent<engine::ui::CanvasGroup>();
    // A reused bubble ended its last fade at 0 and would otherwise be invisible.
    if (group) group->Alpha = 1;
    // It swells to the hit radius while it fades, then goes back to the pool.
    engine::Tweens& tweens = GetTweens();
    engine::Sequence seq = tweens.NewSequence();
    seq.Append(tweens.Scale(bubble, scale, BubbleLifetime).SetEase(engine::Ease::OutQuad));
    if (group) seq.Join(engine::FadeTo(tweens, group, 0, BubbleLifetime).SetEase(engine::Ease::InQuad));
    // The callback holds handles, not raw pointers, because the manager or the bubble may be gone
    // when the fade ends.
    engine::Handle<FingerManager> self = this;
    engine::Handle<engine::GameObject> h = bubble;
    seq.OnComplete([self, h] {
        if (FingerManager* finger = self.Get(); finger && finger->_bubbles && h)
            finger->_bubbles->Return(h.Get());
    });
    seq.SetTarget(bubble).SetLink(bubble);
}

void FingerManager::DrawDebugDot(Vec2 world) {
    // Only the latest test tap stays marked.
    if (auto* old = _debugDotRoot.Get()) old->Destroy();
    engine::Scene& scene = *OwnerScene();
    engine::GameObject* root = scene.Create("DebugDotRoot");
    root->SetPosition({world.x, world.y, -1});
    engine::GameObject* dot = scene.Create("DebugDot", root);
    dot->SetLocalScale({0.15f, 0.15f});
    // A 32 x 32 white disc at 32 pixels per unit, tinted red.
    auto* sprite = dot->AddComponent<engine::render::SpriteRenderer>();
    sprite->Sprite = std::string(style::pictures::kDebugDot);
    sprite->Size = {1, 1};
    sprite->color = {1, 0, 0, 1};
    sprite->SortingOrder = 999;
    engine::GameObject* circle = scene.Create("DebugCircle", root);
    auto* lr = circle->AddComponent<engine::render::PolylineRenderer>();
    // The same radius the tap lookup uses, so the circle shows the real reach around the tap.
    const float r = Range();
    lr->Points.reserve(64);
    // 64 points at equal angles; point 16 is a quarter turn, at (0, r). The first is not repeated,
    // as Loop closes the ring.
    for (int i = 0; i < 64; ++i) {
        const float a = static_cast<float>(i) / 64.0f * 6.28318530718f;
        lr->Points.push_back({std::cos(a) * r, std::sin(a) * r});
    }
    lr->Loop = true;
    lr->StartWidth = lr->EndWidth = 0.05f;
    lr->SetColors({1, 0, 0, 1}, {1, 0, 0, 1});
    lr->SortingOrder = 999;
    _debugDotRoot = root;
}

}  // namespace game
