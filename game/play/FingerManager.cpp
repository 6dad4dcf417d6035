#include "game/play/FingerManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/render/Camera.h"
#include "engine/render/PolylineRenderer.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/GameData.h"
#include "game/log/LogTool.h"
#include "game/play/ArrowGameManager.h"
#include "game/play/LineController.h"
#include "game/play/LineGeneratorScene.h"
#include "game/play/PlayHud.h"

namespace game {

using engine::Vec2;

void FingerManager::ResetStatics() {
    CanDrag = false;
    CameraLocked = false;
    OnLevel5GestureDetected.Clear();
    ResetInstance();
}

engine::render::Camera* FingerManager::MainCamera() const {
    return engine::render::Camera::Main(*OwnerScene());
}

Vec2 FingerManager::ScreenToWorld(Vec2 screen) const {
    auto* cam = MainCamera();
    return cam ? cam->ScreenToWorld(screen) : screen;
}

float FingerManager::Range() const {
    const float scale = LineGeneratorScene::Instance() ? LineGeneratorScene::Instance()->ScaleSize() : 1.0f;
    return scale * 0.5f * 1.4f;
}

void FingerManager::Start() {
    if (auto* events = GetEvents()) events->SetFallbackTarget(Owner());
    ReadCorners();
}

void FingerManager::ReadCorners() {
    auto* cam = MainCamera();
    if (!cam) return;
    if (LineGeneratorScene::Instance())
        if (auto* rect = LineGeneratorScene::Instance()->rangeRect.Get()) {
            const auto c = rect->GetWorldCorners();
            for (size_t i = 0; i < 4; ++i) _corners[i] = c[i];
            _haveCorners = true;
            _initCameraWorldPos = cam->Owner()->Position();
        }
}

void FingerManager::ResetCameraPos() {
    if (auto* cam = MainCamera()) cam->Owner()->SetPosition(_initCameraWorldPos);
}

void FingerManager::ClampCameraToRangeRect(engine::render::Camera& cam) const {
    if (!_haveCorners) return;
    engine::Vec3 p = cam.Owner()->Position();
    p.x = std::clamp(p.x, _corners[0].x, _corners[2].x);
    p.y = std::clamp(p.y, _corners[0].y, _corners[2].y);
    cam.Owner()->SetPosition(p);
}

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
    GameData::Get().ScaleSizeGuide = true;
    OnLevel5GestureDetected();
    LogTool::Log("[FingerManager] 第5关手势事件已触发！");
}

// ---- pointer handlers ----------------------------------------------------------------------

void FingerManager::OnPointerDown(engine::ui::PointerEventData& e) {
    auto* events = GetEvents();
    if (events && events->TouchCount() > 1) return;
    _pointerDownTime = GetClock().Time();
    _pointerDownScreenPos = e.Position;
    _lastPointerScreenPos = e.Position;
    _longPressTriggered = false;
    _isDragging = false;
    _longPressLineId =
        LineGeneratorScene::Instance()->GetLineIdAtWorldPosition(ScreenToWorld(e.Position), Range());
    TriggerLevelGestureEvent();
}

void FingerManager::OnPointerUp(engine::ui::PointerEventData& e) {
    _lastPointerScreenPos = e.Position;
    if (LineGeneratorScene::Instance()) LineGeneratorScene::Instance()->HideSingleExitHelperLine();
    _longPressLineId = -1;
}

void FingerManager::OnPointerClick(engine::ui::PointerEventData& e) {
    TriggerLevelGestureEvent();
    ArrowGameManager* manager = ArrowGameManager::Instance();
    if (_longPressTriggered || _isDragging || manager->gamePause) return;
    const double held = GetClock().Time() - _pointerDownTime;
    if (held > ClickDurationThreshold ||
        (e.Position - _pointerDownScreenPos).Length() > LongPressMoveThreshold)
        return;
    const Vec2 world = ScreenToWorld(e.Position);
    if (GameData::Get().IsTest) DrawDebugDot(world);
    ShowClickBubble(e.Position);
    const int id = LineGeneratorScene::Instance()->GetLineIdAtWorldPosition(world, Range());
    if (id < 0) return;
    if (LineController* line = manager->GetLine(id)) line->HandleClick();
}

void FingerManager::OnBeginDrag(engine::ui::PointerEventData& e) {
    _isDragging = true;
    _longPressLineId = -1;
    TriggerLevelGestureEvent();
    if (CanDrag && !CameraLocked) _dragStartWorldPos = ScreenToWorld(e.Position);
}

void FingerManager::OnDrag(engine::ui::PointerEventData& e) {
    _lastPointerScreenPos = e.Position;
    TriggerLevelGestureEvent();
    if (!CanDrag || CameraLocked || _isPinching || ArrowGameManager::Instance()->gamePause) return;
    auto* cam = MainCamera();
    if (!cam) return;
    const Vec2 now = ScreenToWorld(e.Position);
    engine::Vec3 p = cam->Owner()->Position();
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
    if (IBottomBar* bottom = PlayHud::Bottom()) bottom->SyncSlider(cam->Size);
}

void FingerManager::OnWheel(float delta) {
    if (!CanDrag || CameraLocked || delta == 0) return;
    auto* cam = MainCamera();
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
    if (!_isPinching && !_isDragging && !_longPressTriggered && _longPressLineId >= 0 &&
        GetClock().Time() - _pointerDownTime >= LongPressDuration) {
        if ((_lastPointerScreenPos - _pointerDownScreenPos).Length() < LongPressMoveThreshold) {
            _longPressTriggered = true;
            LineGeneratorScene::Instance()->ShowSingleExitHelperLine(_longPressLineId);
            TriggerLevelGestureEvent();
        } else {
            _longPressLineId = -1;
        }
    }

    if (!CanDrag || CameraLocked) return;
    if (touches == 2) {
        if (_longPressTriggered && LineGeneratorScene::Instance())
            LineGeneratorScene::Instance()->HideSingleExitHelperLine();
        _longPressTriggered = false;
        _longPressLineId = -1;
        const float d = (events->Touches()[0].Position - events->Touches()[1].Position).Length();
        if (_isPinching) {
            if (std::fabs(d - _lastPinchDist) < PinchDeadZone) return;
            auto* cam = MainCamera();
            if (!cam) return;
            const float size = cam->Size + (d - _lastPinchDist) * -PinchSensitivity;
            _lastPinchDist = d;
            SetCameraSize(size);
            TriggerLevelGestureEvent();
        } else {
            _isPinching = true;
            _lastPinchDist = d;
        }
    } else if (_isPinching) {
        _isPinching = false;
        if (touches == 1) _dragStartWorldPos = ScreenToWorld(events->Touches()[0].Position);
    }
}

// ---- feedback ------------------------------------------------------------------------------

void FingerManager::ShowClickBubble(Vec2 /*screen*/) {
    // The bubble needs its canvas; none is set until the screens provide one.
    if (!uiCanvas) return;
}

void FingerManager::DrawDebugDot(Vec2 world) {
    if (auto* old = _debugDotRoot.Get()) old->Destroy();
    engine::Scene& scene = *OwnerScene();
    engine::GameObject* root = scene.Create("DebugDotRoot");
    root->SetPosition({world.x, world.y, -1});
    engine::GameObject* dot = scene.Create("DebugDot", root);
    dot->SetLocalScale({0.15f, 0.15f});
    auto* sprite = dot->AddComponent<engine::render::ShapeRenderer>();
    sprite->Kind = engine::render::ShapeKind::Circle;
    sprite->color = {1, 0, 0, 1};
    sprite->SortingOrder = 999;
    engine::GameObject* circle = scene.Create("DebugCircle", root);
    auto* lr = circle->AddComponent<engine::render::PolylineRenderer>();
    const float r = Range();
    lr->Points.reserve(64);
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
