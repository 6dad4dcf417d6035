#include "game/play/AutoPlayer.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"
#include "game/economy/GameData.h"
#include "game/play/ArrowGameManager.h"
#include "game/play/FingerManager.h"
#include "game/play/LineController.h"
#include "game/play/LineGeneratorScene.h"

namespace game {

namespace {
engine::Vec2 CellOnScreen(LineGeneratorScene& board, const engine::render::Camera& cam,
                          const engine::GameObject& parent, int index) {
    const GridCell& cell = board.Board().Cell(index);
    const float s = board.ScaleSize();
    return cam.WorldToScreen(parent.TransformPoint(
        {static_cast<float>(cell.GridPos.x) * s, static_cast<float>(cell.GridPos.y) * s}));
}

bool Free(const ArrowGameManager& manager, const LineGeneratorScene& board, int id) {
    const LineController* line = manager.GetLine(id);
    return line && !line->IsGenerating() && !line->points.empty() && board.Board().CanGo(id) == -1;
}

// A window pixel on a line that can leave where a finger would reach it: inside the window and
// not under the bars. Any cell of a line selects it; the head is tried first. A board larger
// than the space between the bars can have its only free line's head under a bar.
std::optional<engine::Vec2> FindTap(const ArrowGameManager& manager, LineGeneratorScene& board,
                                    const engine::render::Camera& cam, const engine::GameObject& parent) {
    engine::ui::EventSystem* events = manager.GetEvents();
    for (const auto& [id, handle] : manager.Lines()) {
        if (!Free(manager, board, id)) continue;
        for (int index : board.Board().Lines().at(id)) {
            const engine::Vec2 screen = CellOnScreen(board, cam, parent, index);
            if (screen.x < 0 || screen.y < 0 || screen.x >= static_cast<float>(cam.PixelWidth()) ||
                screen.y >= static_cast<float>(cam.PixelHeight()))
                continue;
            if (events && events->RaycastUI(screen)) continue;
            return screen;
        }
    }
    return std::nullopt;
}
}  // namespace

void AutoPlayer::BeforeInput(engine::input::InputQueue& queue) {
    _sampleNow = false;
    if (Done()) return;
    ArrowGameManager* manager = ArrowGameManager::Instance();
    if (_haveSerial && manager->LevelSerial() != _serial && _phase == Phase::Won) {
        // The win path ran to its end (the level is counted and saved): the level is done.
        if (OnLevel) OnLevel(_current);
        if (--_levelsLeft <= 0) return;
    }
    if (!_haveSerial || manager->LevelSerial() != _serial) {
        const AutoPlayLevel previous = _current;
        const bool sameLevel =
            _haveSerial && _phase != Phase::Won && previous.Level == GameData::Get().PassCount;
        _serial = manager->LevelSerial();
        _haveSerial = true;
        _phase = Phase::WaitingForBoard;
        _current = {};
        _current.Level = GameData::Get().PassCount;
        _idleFrames = 0;
        _sampled = false;
        if (_loseFirst) LoseFirstNewBoard(previous, sameLevel);
    }
    if (_phase == Phase::Won) return;
    if (manager->gamePause) return;
    if (_phase == Phase::WaitingForBoard) {
        _phase = Phase::Playing;
        _current.Lines = manager->AllLineCount();
        _current.BuildMs = manager->LastBuildMs();
    }
    if (!_sampled) {
        _sampleNow = true;
        _sampled = true;
    }
    if (manager->Lines().empty()) {
        _phase = Phase::Won;
        _current.HeartsLeft = manager->Heart();
        _current.Seconds = manager->LevelElapsedTime();
        return;
    }
    if (_loseFirst && LoseFirstStep(queue)) return;
    LineGeneratorScene* board = LineGeneratorScene::Instance();
    auto* cam = engine::render::Camera::Main(*board->OwnerScene());
    engine::GameObject* parent = board->gridPointPrent.Get();
    if (_pan != PanStep::None && cam && parent) {
        Pan(queue, *manager, *board, *cam, *parent);  // a drag under way ends before the next tap
        return;
    }
    const std::optional<engine::Vec2> target =
        cam && parent ? FindTap(*manager, *board, *cam, *parent) : std::nullopt;
    if (!target) {
        if (cam && parent) Pan(queue, *manager, *board, *cam, *parent);
        if (++_idleFrames > kMaxIdleFrames)
            _error = fmt::format("level {0}: no line could leave for {1} frames with {2} lines left",
                                 _current.Level, kMaxIdleFrames, manager->Lines().size());
        return;
    }
    _idleFrames = 0;
    if (_current.Taps >= kMaxTaps) {
        _error = fmt::format("level {0}: not finished in {1} taps ({2} lines left)", _current.Level, kMaxTaps,
                             manager->Lines().size());
        return;
    }
    Tap(queue, *target);
    ++_current.Taps;
}

void AutoPlayer::Tap(engine::input::InputQueue& queue, engine::Vec2 screen) {
    queue.Push(engine::input::PointerEvent{0, engine::input::PointerPhase::Down, screen});
    queue.Push(engine::input::PointerEvent{0, engine::input::PointerPhase::Up, screen});
}

bool AutoPlayer::CanTapLine(int id) const {
    LineController* line = id >= 0 ? ArrowGameManager::Instance()->GetLine(id) : nullptr;
    LineGeneratorScene* board = LineGeneratorScene::Instance();
    return line && !line->IsGenerating() && engine::render::Camera::Main(*board->OwnerScene()) &&
           board->gridPointPrent.Get() && !line->points.empty();
}

// A tap on the line's head cell, a point on the line nothing else can be nearer to.
void AutoPlayer::TapLine(engine::input::InputQueue& queue, int id) {
    LineGeneratorScene* board = LineGeneratorScene::Instance();
    auto* cam = engine::render::Camera::Main(*board->OwnerScene());
    engine::GameObject* parent = board->gridPointPrent.Get();
    const auto& cells = board->Board().Lines().at(id);
    const GridCell& head = board->Board().Cell(cells.front());
    const float s = board->ScaleSize();
    const engine::Vec2 world = parent->TransformPoint(
        {static_cast<float>(head.GridPos.x) * s, static_cast<float>(head.GridPos.y) * s});
    Tap(queue, cam->WorldToScreen(world));
    ++_current.Taps;
}

void AutoPlayer::Pan(engine::input::InputQueue& queue, const ArrowGameManager& manager,
                     LineGeneratorScene& board, const engine::render::Camera& cam,
                     const engine::GameObject& parent) {
    using engine::input::PointerPhase;
    const engine::Vec3 camAt = cam.Owner()->Position();
    if (_pan == PanStep::Moved) {
        queue.Push(engine::input::PointerEvent{0, PointerPhase::Up, _panTo});
        _pan = PanStep::None;
        // The view cannot go further this way at this zoom: zoom in one step, as the wheel does.
        if (camAt.x == _panFrom.x && camAt.y == _panFrom.y)
            if (FingerManager* finger = FingerManager::Instance()) finger->OnWheel(1);
        return;
    }
    if (_pan == PanStep::Started) {
        queue.Push(engine::input::PointerEvent{0, PointerPhase::Move, _panTo});
        _pan = PanStep::Moved;
        return;
    }
    if (_pan == PanStep::Pressed) {
        // Past the drag threshold first: the drag starts where this move ends, then follows.
        const engine::Vec2 way = _panTo - _panStart;
        const float length = way.Length();
        queue.Push(engine::input::PointerEvent{
            0, PointerPhase::Move, _panStart + way * (std::min(length, 20.f) / std::max(length, 1.f))});
        _pan = PanStep::Started;
        return;
    }
    // Every free line is out of reach: drag the board so the first one's head comes to the middle.
    for (const auto& [id, handle] : manager.Lines()) {
        if (!Free(manager, board, id)) continue;
        const float w = static_cast<float>(cam.PixelWidth()), h = static_cast<float>(cam.PixelHeight());
        const engine::Vec2 middle{w / 2, h / 2};
        const engine::Vec2 head = CellOnScreen(board, cam, parent, board.Board().Lines().at(id).front());
        // The finger stays in the window; a far line takes a few drags.
        _panTo = {std::clamp(middle.x + middle.x - head.x, 1.f, w - 1),
                  std::clamp(middle.y + middle.y - head.y, 1.f, h - 1)};
        if ((_panTo - middle).Length() < 40) {
            // Near enough to the middle already, yet out of reach: only zooming in can help.
            if (FingerManager* finger = FingerManager::Instance()) finger->OnWheel(1);
            return;
        }
        queue.Push(engine::input::PointerEvent{0, PointerPhase::Down, middle});
        _panStart = middle;
        _pan = PanStep::Pressed;
        _panFrom = camAt;
        return;
    }
}

void AutoPlayer::AfterFrame(double frameMs) {
    if (_phase == Phase::Playing) _current.WorstFrameMs = std::max(_current.WorstFrameMs, frameMs);
}

}  // namespace game
