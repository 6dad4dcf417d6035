#include "game/play/AutoPlayer.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"
#include "game/economy/GameData.h"
#include "game/play/ArrowGameManager.h"
#include "game/play/LineController.h"
#include "game/play/LineGeneratorScene.h"

namespace game {

namespace {

// The screen point of the head of a line that can leave and that no screen widget covers (a
// player's tap there would land on the widget, the drifting reward bubble for one).
std::optional<engine::Vec2> FreeLineHead(const ArrowGameManager& manager, LineGeneratorScene& board,
                                         engine::render::Camera& cam, engine::GameObject& parent) {
    engine::ui::EventSystem* events = manager.GetEvents();
    const float s = board.ScaleSize();
    for (const auto& [id, handle] : manager.Lines()) {
        LineController* line = handle.Get();
        if (!line || line->IsGenerating() || line->points.empty() || board.Board().CanGo(id) != -1) continue;
        // The head cell: a point on the line nothing else can be nearer to.
        const GridCell& head = board.Board().Cell(board.Board().Lines().at(id).front());
        const engine::Vec2 world = parent.TransformPoint(
            {static_cast<float>(head.GridPos.x) * s, static_cast<float>(head.GridPos.y) * s});
        const engine::Vec2 screen = cam.WorldToScreen(world);
        if (events && events->RaycastUI(screen)) continue;
        return screen;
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
        _serial = manager->LevelSerial();
        _haveSerial = true;
        _phase = Phase::WaitingForBoard;
        _current = {};
        _current.Level = GameData::Get().PassCount;
        _idleFrames = 0;
        _sampled = false;
        _screenFrames = 0;
        _waitFrames = 0;
    }
    if (_phase == Phase::Won) {
        AnswerLevelEnd(queue);
        return;
    }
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
        _screenFrames = 0;
        _waitFrames = 0;
        return;
    }
    LineGeneratorScene* board = LineGeneratorScene::Instance();
    auto* cam = engine::render::Camera::Main(*board->OwnerScene());
    engine::GameObject* parent = board->gridPointPrent.Get();
    const std::optional<engine::Vec2> screen =
        cam && parent ? FreeLineHead(*manager, *board, *cam, *parent) : std::nullopt;
    if (!screen) {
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
    queue.Push(engine::input::PointerEvent{0, engine::input::PointerPhase::Down, *screen});
    queue.Push(engine::input::PointerEvent{0, engine::input::PointerPhase::Up, *screen});
    ++_current.Taps;
}

void AutoPlayer::AnswerLevelEnd(engine::input::InputQueue& queue) {
    if (_waitFrames > 0) {
        --_waitFrames;
        return;
    }
    if (++_screenFrames > kMaxScreenFrames) {
        _error =
            fmt::format("level {0}: the level-end screens did not lead to the next level", _current.Level);
        return;
    }
    // Give each press time to land (a closing screen, an ad answer) before looking again.
    constexpr int kSettleFrames = 20;
    if (AnswerScreens && AnswerScreens(queue, AcceptAds)) _waitFrames = kSettleFrames;
}

void AutoPlayer::AfterFrame(double frameMs) {
    if (_phase == Phase::Playing) _current.WorstFrameMs = std::max(_current.WorstFrameMs, frameMs);
}

}  // namespace game
