/*
 * Once a frame, one small state machine picks at most one action for the run and queues it as
 * pointer or key events. Its steps are checked in a fixed order: arriving home, a new level
 * serial, a drag under way, the level-end screens, pop-ups, lose-first, then an ordinary tap.
 * Setting the error or using up the levels makes Done true, and input stops for good.
 */
#include "game/play/AutoPlayer.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"
#include "game/economy/GameData.h"
#include "game/levels/ChallengeDate.h"
#include "game/play/ArrowGameManager.h"
#include "game/play/LineController.h"
#include "game/play/LineGeneratorScene.h"

namespace game {

void AutoPlayer::BeforeInput(engine::input::InputQueue& queue) {
    _sampleNow = false;
    if (Done()) return;
    ArrowGameManager* manager = ArrowGameManager::Instance();
    if (FollowHome(queue, manager->LevelSerial())) return;
    if (_haveSerial && manager->LevelSerial() != _serial && _phase == Phase::Won) {
        // The win path ran to its end (the level is counted and saved): the level is done.
        if (OnLevel) OnLevel(_current);
        // After the last level this returns before the new serial is taken, so the next board is
        // left untouched.
        if (--_levelsLeft <= 0) return;
    }
    if (!_haveSerial || manager->LevelSerial() != _serial) {
        const AutoPlayLevel previous = _current;
        // Worked out before the phase and the record are reset below. A new serial with the same
        // PassCount and no win behind it is a restart, whose record lose-first carries over.
        const bool sameLevel = _haveSerial && _phase != Phase::Won && _phase != Phase::Home &&
                               previous.Level == GameData::Get().PassCount;
        _serial = manager->LevelSerial();
        _haveSerial = true;
        _phase = Phase::WaitingForBoard;
        _current = {};
        _current.Level = GameData::Get().PassCount;
        if (ArrowGameManager::IsChallenge)
            if (const auto date = ChallengeSelection::Selected())
                _current.Challenge = challenge::Format(*date);
        _idleFrames = 0;
        _sampled = false;
        _bumped = false;
        if (_loseFirst) LoseFirstNewBoard(previous, sameLevel);
        _screenFrames = 0;
        _waitFrames = 0;
    }
    // A drag under way lifts its finger before anything else happens.
    if (GestureStep(queue)) return;
    if (_phase == Phase::Won) {
        AnswerLevelEnd(queue);
        return;
    }
    if (manager->gamePause) return;
    if (_playSettle > 0) {
        --_playSettle;
        return;
    }
    if (_phase != Phase::WaitingForBoard && AnswerPlay && AnswerPlay(queue)) {
        _playSettle = kSettleFrames;
        return;
    }
    // The first unpaused frame of a board skips AnswerPlay above, so the line count is read before
    // anything is pressed.
    if (_phase == Phase::WaitingForBoard) {
        _phase = Phase::Playing;
        _current.Lines = manager->AllLineCount();
        _current.BuildMs = manager->LastBuildMs();
    }
    if (!_sampled) {
        _sampleNow = true;
        _sampled = true;
    }
    // The time is taken as soon as the board is seen empty, so the level-end screens add nothing
    // to it.
    if (manager->Lines().empty()) {
        _phase = Phase::Won;
        _current.HeartsLeft = manager->Heart();
        _current.Seconds = manager->LevelElapsedTime();
        _screenFrames = 0;
        _waitFrames = 0;
        return;
    }
    if (_loseFirst && LoseFirstStep(queue)) return;
    const int id = manager->FindOneLineCanGo();
    if (!CanTapLine(id)) {
        if (++_idleFrames > kMaxIdleFrames)
            _error = fmt::format("level {0}: no line could leave for {1} frames with {2} lines left",
                                 _current.Level, kMaxIdleFrames, manager->Lines().size());
        return;
    }
    // A lose-first restart keeps its taps, so the cap covers both attempts together.
    if (_current.Taps >= kMaxTaps) {
        _error = fmt::format("level {0}: not finished in {1} taps ({2} lines left)", _current.Level, kMaxTaps,
                             manager->Lines().size());
        return;
    }
    if (Clumsy && !_bumped) {
        // Set before the search: if no blocked line is in reach, the bump is skipped for this
        // board rather than tried every frame.
        _bumped = true;
        for (const auto& [blockedId, blocked] : manager->Lines())
            if (LineGeneratorScene::Instance()->Board().CanGo(blockedId) != -1 && CanTapLine(blockedId) &&
                TapLine(queue, blockedId))
                return;
    }
    if (Clumsy && !_hinted) {
        // Not cleared on a new board, so the hint is asked for once per run.
        _hinted = true;
        queue.Push(engine::input::KeyEvent{engine::input::Key::Letter, 'h', true});
        queue.Push(engine::input::KeyEvent{engine::input::Key::Letter, 'h', false});
        return;
    }
    // Queuing a drag also counts as one idle frame, but the frames that play it out return at
    // GestureStep and count nothing.
    if (ReachFreeLine(queue))
        _idleFrames = 0;
    else if (++_idleFrames > kMaxIdleFrames)
        _error = fmt::format("level {0}: every line that can leave stayed out of reach for {1} frames",
                             _current.Level, kMaxIdleFrames);
}

void AutoPlayer::Tap(engine::input::InputQueue& queue, engine::Vec2 screen) {
    queue.Push(engine::input::PointerEvent{0, engine::input::PointerPhase::Down, screen});
    queue.Push(engine::input::PointerEvent{0, engine::input::PointerPhase::Up, screen});
}

// A negative id gives no line, and the checks stop there.
bool AutoPlayer::CanTapLine(int id) const {
    LineController* line = id >= 0 ? ArrowGameManager::Instance()->GetLine(id) : nullptr;
    LineGeneratorScene* board = LineGeneratorScene::Instance();
    return line && !line->IsGenerating() && engine::render::Camera::Main(*board->OwnerScene()) &&
           board->gridPointPrent.Get() && !line->points.empty();
}

// A press sets a wait of 20 calls, which don't count towards the limit. The count of looks is not
// cleared by a press, so it spans all the screens after one win.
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
    if (AnswerScreens && AnswerScreens(queue, AcceptAds)) _waitFrames = kSettleFrames;
}

// Layout and level-end frames are left out, so the worst frame is one of actual play.
void AutoPlayer::AfterFrame(double frameMs) {
    if (_phase == Phase::Playing) _current.WorstFrameMs = std::max(_current.WorstFrameMs, frameMs);
}

}  // namespace game
