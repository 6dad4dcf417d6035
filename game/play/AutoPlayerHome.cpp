#include "game/play/AutoPlayer.h"

namespace game {

// A daily challenge's result leads home rather than to another level: arriving there ends the
// level, and a further one is started from the home screen, as a player would.
bool AutoPlayer::FollowHome(engine::input::InputQueue& queue, uint64_t serial) {
    if (!EndedAtHome) return false;
    if (_phase == Phase::Won && EndedAtHome()) {
        if (OnLevel) OnLevel(_current);
        _phase = Phase::Home;
        _screenFrames = 0;
        _waitFrames = kSettleFrames;
        if (--_levelsLeft <= 0) return true;
    }
    // Closed again: the next level has started, and the usual path takes it.
    if (_phase != Phase::Home || !EndedAtHome()) return false;
    // Going home stopped the level, which is no new level.
    _serial = serial;
    AnswerLevelEnd(queue);
    return true;
}

}  // namespace game
