#pragma once
// Plays levels by itself for testers and soak runs: waits for the lines to grow, then taps a
// line that can leave, through the same pointer path a finger takes, until the level is won.
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "engine/core/Math.h"
#include "engine/input/InputEvents.h"

namespace engine {
class GameObject;
}
namespace engine::render {
class Camera;
}

namespace game {

class ArrowGameManager;
class LineGeneratorScene;

struct AutoPlayLevel {
    int Level = 0;
    int Lines = 0;
    int Taps = 0;
    int HeartsLeft = 0;
    double Seconds = 0;  // game time from the level's start to its last line
    double BuildMs = 0;
    double WorstFrameMs = 0;
    // With lose-first: how the level was lost first ("heart", "time"; empty: won at once) and
    // how the player came back ("revive", "restart").
    std::string Lost;
    std::string Recovery;
};

class AutoPlayer {
public:
    static constexpr int kMaxTaps = 10000;
    // Frames a level may go without a line to tap before it counts as stuck.
    static constexpr int kMaxIdleFrames = 3600;

    explicit AutoPlayer(int levels) : _levelsLeft(levels) {}

    // Loses each level once before winning it: taps three different blocked lines (a level
    // with fewer is won at once) or, on a timed level, waits the countdown out; then presses
    // revive or restart on the loss screen, the two in turn, restart first.
    void SetLoseFirst(bool loseFirst) { _loseFirst = loseFirst; }
    static constexpr int kLoseTaps = 3;
    // Frames a loss screen is left to finish its opening before its button is pressed.
    static constexpr int kScreenSettleFrames = 30;

    // Once a frame before input is handled: adds this frame's synthetic pointer, if any.
    void BeforeInput(engine::input::InputQueue& queue);
    // Once a frame after it was drawn, with its wall time.
    void AfterFrame(double frameMs);

    bool Done() const { return _levelsLeft <= 0 || _error.has_value(); }
    const std::optional<std::string>& Error() const { return _error; }
    // Called once per finished level.
    std::function<void(const AutoPlayLevel&)> OnLevel;
    // The frame of a level worth drawing when only one per level is drawn.
    bool WantsSample() const { return _sampleNow; }

private:
    // Drags the board, one pointer step a frame, when no free line is where a finger can tap it.
    void Pan(engine::input::InputQueue& queue, const ArrowGameManager& manager, LineGeneratorScene& board,
             const engine::render::Camera& cam, const engine::GameObject& parent);

    enum class PanStep { None, Pressed, Started, Moved };
    PanStep _pan = PanStep::None;
    engine::Vec2 _panStart, _panTo;
    engine::Vec3 _panFrom;
    enum class Phase { WaitingForBoard, Playing, Won };
    enum class LoseStep { Losing, Recovering, Done };
    // Lose-first's part of a frame; true when it took the frame.
    bool LoseFirstStep(engine::input::InputQueue& queue);
    // A new board: a restart keeps the level's record, another level starts losing again.
    void LoseFirstNewBoard(const AutoPlayLevel& previous, bool sameLevel);
    void Tap(engine::input::InputQueue& queue, engine::Vec2 screen);
    bool CanTapLine(int id) const;
    void TapLine(engine::input::InputQueue& queue, int id);
    bool TapLossButton(engine::input::InputQueue& queue);
    void FailIdle(const char* what);

    Phase _phase = Phase::WaitingForBoard;
    int _levelsLeft;
    uint64_t _serial = 0;
    bool _haveSerial = false;
    AutoPlayLevel _current;
    int _idleFrames = 0;
    bool _sampleNow = false;
    bool _sampled = false;
    std::optional<std::string> _error;

    bool _loseFirst = false;
    LoseStep _loseStep = LoseStep::Done;
    std::set<int> _blockedTapped;
    bool _reviveNext = false;
    int _screenFrames = 0;
    int _waitFrames = 0;
};

}  // namespace game
