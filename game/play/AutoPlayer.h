#pragma once
// Plays levels by itself for testers and soak runs: waits for the lines to grow, then taps a
// line that can leave, through the same pointer path a finger takes, until the level is won.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputEvents.h"

namespace game {

struct AutoPlayLevel {
    int Level = 0;
    std::string Challenge;  // the date of a daily challenge, "2026-03-05"; empty otherwise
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

    // Plays like a person now and then: taps a blocked line first in every level (a bump,
    // a heart), and uses the hint prop once (its key, h) in the first level.
    bool Clumsy = false;

    // Loses each level once before winning it: taps three different blocked lines (a level
    // with fewer is won at once) or, on a timed level, waits the countdown out; then presses
    // revive or restart on the loss screen, the two in turn, restart first; restart when the
    // revive's ad fails.
    void SetLoseFirst(bool loseFirst) { _loseFirst = loseFirst; }
    static constexpr int kLoseTaps = 3;
    // Frames a loss screen is left to finish its opening before its button is pressed.
    static constexpr int kScreenSettleFrames = 30;
    // Frames after a press on a loss screen that stays (its ad failed) before restart is pressed,
    // longer than the ads' request cool-down.
    static constexpr int kAdRetryFrames = 180;
    // Takes the ads the level-end screens offer instead of declining them.
    bool AcceptAds = false;
    // After a win, once a frame until the next level starts: presses what the level-end screens
    // offer (play does not know the screens); true when it pressed something.
    std::function<bool(engine::input::InputQueue&, bool acceptAds)> AnswerScreens;
    // After a win: true when the level-end screens led home instead of to another level (a
    // daily challenge's result does). The level counts as done there; a further one is started
    // from the home screen through AnswerScreens.
    std::function<bool()> EndedAtHome;
    // During play, once a frame before a line is tapped: follows a guide or closes a pop-up it
    // opened (play does not know those screens); true when it pressed something.
    std::function<bool(engine::input::InputQueue&)> AnswerPlay;
    // Frames a level-end screen may stay without anything to press before the run counts as stuck.
    static constexpr int kMaxScreenFrames = 3600;
    // Frames left for a screen to react after autoplay pressed something on it.
    static constexpr int kSettleFrames = 20;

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
    // After a win: the level-end screens are answered as a player would, by pointer or back key.
    void AnswerLevelEnd(engine::input::InputQueue& queue);
    // A win that led home counts there and goes on from there; true when it took the frame.
    bool FollowHome(engine::input::InputQueue& queue, uint64_t serial);
    // Home: the level ended on the home screen, which starts the next one.
    enum class Phase { WaitingForBoard, Playing, Won, Home };
    enum class LoseStep { Losing, Recovering, Done };
    // Lose-first's part of a frame; true when it took the frame.
    bool LoseFirstStep(engine::input::InputQueue& queue);
    // A new board: a restart keeps the level's record, another level starts losing again.
    void LoseFirstNewBoard(const AutoPlayLevel& previous, bool sameLevel);
    void Tap(engine::input::InputQueue& queue, engine::Vec2 screen);
    bool CanTapLine(int id) const;
    // A window pixel on one of the line's cells a finger can reach: inside the window and not
    // under a widget (the bars, the reward bubble, a pop-up). The head is tried first.
    std::optional<engine::Vec2> ReachableCell(int id) const;
    bool TapLine(engine::input::InputQueue& queue, int id);
    // Taps a line that can leave where a finger reaches it, else drags the board toward one;
    // true when it tapped.
    bool ReachFreeLine(engine::input::InputQueue& queue);
    // Drags the board to bring the line's head to the middle of the window. The view can be
    // dragged over the whole board, so no zoom is needed.
    void BringIntoReach(int id);
    // A drag under way takes its next frame of pointer events; true when it did.
    bool GestureStep(engine::input::InputQueue& queue);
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
    bool _bumped = false;
    bool _hinted = false;
    std::optional<std::string> _error;

    bool _loseFirst = false;
    LoseStep _loseStep = LoseStep::Done;
    std::set<int> _blockedTapped;
    bool _reviveNext = false;
    int _screenFrames = 0;
    int _waitFrames = 0;
    int _playSettle = 0;  // frames left after AnswerPlay pressed something

    // The pointer events of a drag, a frame's worth each.
    std::deque<std::vector<engine::input::PointerEvent>> _gesture;
};

}  // namespace game
