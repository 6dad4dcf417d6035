// How autoplay reaches a line: a tap on a cell a finger can reach, else a drag of the board, both
// through the pointer path a finger takes. A board taller than the space between the
// bars can have every line that can leave under a bar or out of the window.
#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"
#include "game/play/ArrowGameManager.h"
#include "game/play/AutoPlayer.h"
#include "game/play/FingerManager.h"
#include "game/play/LineController.h"
#include "game/play/LineGeneratorScene.h"

namespace game {

namespace {

using engine::Vec2;
using engine::input::PointerEvent;
using engine::input::PointerPhase;

// Past the event system's drag threshold, so the first move starts the drag.
constexpr float kDragStart = 16;
// A head this near the middle needs no drag.
constexpr float kNearMiddle = 40;

Vec2 CellOnScreen(const LineGeneratorScene& board, const engine::render::Camera& cam,
                  const engine::GameObject& parent, int index) {
    const GridCell& c = board.Board().Cell(index);
    const float s = board.ScaleSize();
    return cam.WorldToScreen(
        parent.TransformPoint({static_cast<float>(c.GridPos.x) * s, static_cast<float>(c.GridPos.y) * s}));
}

}  // namespace

std::optional<Vec2> AutoPlayer::ReachableCell(int id) const {
    LineGeneratorScene* board = LineGeneratorScene::Instance();
    auto* cam = engine::render::Camera::Main(*board->OwnerScene());
    engine::GameObject* parent = board->gridPointPrent.Get();
    if (!cam || !parent) return std::nullopt;
    engine::ui::EventSystem* events = board->GetEvents();
    const float w = static_cast<float>(cam->PixelWidth()), h = static_cast<float>(cam->PixelHeight());
    for (int cell : board->Board().Lines().at(id)) {
        const Vec2 screen = CellOnScreen(*board, *cam, *parent, cell);
        if (screen.x < 1 || screen.y < 1 || screen.x > w - 1 || screen.y > h - 1) continue;
        if (events && events->RaycastUI(screen)) continue;
        return screen;
    }
    return std::nullopt;
}

// Cells under a widget are skipped, as a player taps around them; false when the line is out of
// reach everywhere.
bool AutoPlayer::TapLine(engine::input::InputQueue& queue, int id) {
    const std::optional<Vec2> at = ReachableCell(id);
    if (!at) return false;
    Tap(queue, *at);
    ++_current.Taps;
    return true;
}

bool AutoPlayer::ReachFreeLine(engine::input::InputQueue& queue) {
    ArrowGameManager* manager = ArrowGameManager::Instance();
    const LineGenerator& board = LineGeneratorScene::Instance()->Board();
    int first = -1;
    for (const auto& [id, line] : manager->Lines()) {
        if (board.CanGo(id) != -1 || !CanTapLine(id)) continue;
        if (TapLine(queue, id)) return true;
        if (first < 0) first = id;
    }
    if (first >= 0) BringIntoReach(first);
    return false;
}

void AutoPlayer::BringIntoReach(int id) {
    LineGeneratorScene* board = LineGeneratorScene::Instance();
    auto* cam = engine::render::Camera::Main(*board->OwnerScene());
    engine::GameObject* parent = board->gridPointPrent.Get();
    engine::ui::EventSystem* events = board->GetEvents();
    if (!cam || !parent) return;
    const float w = static_cast<float>(cam->PixelWidth()), h = static_cast<float>(cam->PixelHeight());
    const Vec2 middle{w / 2, h / 2};
    const Vec2 head = CellOnScreen(*board, *cam, *parent, board->Board().Lines().at(id).front());
    Vec2 way = middle - head;
    // In the middle and still out of reach: something drifts over it; wait.
    if (way.Length() < kNearMiddle) return;
    // Fully zoomed out the board stays centred: zoom in a step first, as a player would.
    if (cam->Size >= FingerManager::FitSize() - 1e-3f && FingerManager::HasInstance()) {
        FingerManager::Instance()->OnWheel(1);
        return;
    }
    // One finger across the middle: the board follows it; a far line takes a few drags.
    const float longest = 0.6f * std::min(w, h);
    if (way.Length() > longest) way = way * (longest / way.Length());
    const Vec2 unit = way * (1 / way.Length());
    const Vec2 begin = middle - way * 0.5f, end = middle + way * 0.5f, press = begin - unit * kDragStart;
    // The finger must land on the board, not on a widget over it.
    if (events && events->RaycastUI(press)) return;
    _gesture.push_back({PointerEvent{0, PointerPhase::Down, press}});
    _gesture.push_back({PointerEvent{0, PointerPhase::Move, begin}});
    _gesture.push_back({PointerEvent{0, PointerPhase::Move, end}});
    _gesture.push_back({PointerEvent{0, PointerPhase::Up, end}});
}

bool AutoPlayer::GestureStep(engine::input::InputQueue& queue) {
    if (_gesture.empty()) return false;
    for (const PointerEvent& e : _gesture.front()) queue.Push(e);
    _gesture.pop_front();
    return true;
}

}  // namespace game
