#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Singleton.h"
#include "engine/tween/Tween.h"
#include "game/board/Tap.h"
#include "game/play/Combo.h"

namespace game {

class LineController;

// Runs a level: starts it, keeps the lines still on the board, counts hearts, clicks, hints
// and revives, decides a win or a loss, and drives the guide finger, the hint line, automatic
// removal and the combo praise.
class ArrowGameManager : public engine::Singleton<ArrowGameManager> {
public:
    static constexpr int MAX_HEART = 3;
    static constexpr int PER_LINE_TIME = 3;

    // Tunable in the scene.
    float comboTimeWindow = 2;
    int comboRequiredCount = 3;
    bool comboInterruptible = true;
    int operationRequired = 2;
    bool operationInterruptible = true;
    float idleGoodThreshold = 10;
    // Builds the praise effect at a world point (the scene's template); none shows nothing.
    std::function<engine::GameObject*(engine::Scene&, engine::Vec3)> goodPrefab;
    // True while a level is laid out: taps, drags and the restart button are ignored.
    bool gamePause = false;
    // From the win until the next level starts: the level's clock must stay stopped.
    bool LevelWon() const { return _levelWon; }
    // The level-passed screen has counted the won level.
    void WinCounted() { _winUncounted = false; }
    // The won level was counted on the way out (a restart, home): its screens count nothing more.
    bool WinCountedOnTheWayOut() const { return _winCountedOnTheWayOut; }

    // Shared flags.
    static inline bool IsChallenge = false;
    static bool IsAutoMove() { return _isAutoMove; }
    // The next tap erases its line for a prop instead of moving it.
    bool EraseMode() const { return _eraseMode; }
    void SetEraseMode(bool on) { _eraseMode = on; }
    // A hint is on show (the camera moving to its line, or the line blinking): another waits.
    bool HintShowing() const { return _hintShowing; }
    void SetHintShowing(bool showing) { _hintShowing = showing; }

    // Wall time of the last board build, for tools and benchmarks.
    double LastBuildMs() const { return _lastBuildMs; }

    int AllLineCount() const { return _allLineCount; }
    int Heart() const { return _heart; }
    int TotalClicks() const { return _totalClicks; }
    int TipsUsedThisLevel() const { return _tipsUsedThisLevel; }
    int ReviveCount() const { return _reviveCount; }
    float LevelElapsedTime() const;
    // Lines still in play, by id, with their cells: the board's own list, the only one. A line's
    // component is GetLine(id).
    const std::map<int, std::vector<int>>& Lines() const;
    // Bumped on every NextLevel and StopGame; delayed steps of an older level check it.
    uint64_t LevelSerial() const { return _levelSerial; }

    void NextLevel();
    // The component that draws a line of the board.
    void AddLine(int lineId, LineController* line);
    // A tap on a line: the move is decided and made here (the board, the lines, the combo, the
    // win) and the outcome handed back for the line to show. In erase mode the tapped line is
    // erased for a prop instead.
    TapOutcome Tap(int lineId);
    // Nothing is in the line's way: a tap now takes it off the board.
    bool WouldLeave(int lineId) const;
    // Takes a line off the board and out of play at once (erased, or a test's shortcut): the
    // board and the manager never hold different lines.
    void RemoveLine(int lineId);
    void OnCollide();
    // A blocked line has shown its bump (its shake ended): the first bump of a line still in play
    // in this level costs a heart and counts as a click; later ones cost nothing.
    void BumpShown(int lineId, uint64_t serial);
    // The line's bump has cost its heart.
    bool Bumped(int lineId) const {
        return lineId >= 0 && static_cast<size_t>(lineId) < _bumped.size() &&
               _bumped[static_cast<size_t>(lineId)];
    }
    void SetHeart(int heart) { _heart = heart; }
    void RecordClick() { ++_totalClicks; }
    void RecordTipsUsed() { ++_tipsUsedThisLevel; }
    void RecordRevive() { ++_reviveCount; }
    // The component of a line still in play; none once it left the board.
    LineController* GetLine(int lineId) const;
    int FindOneLineCanGo() const;
    void StartGuide();
    void ShowTipsLine();
    void AutoRemoveLine();
    void AutoMoveAllLine();
    void ChangeArrowColor(engine::Color newColor);
    void SpawnGoodEffect(engine::Vec3 worldPos);
    void StopGame();
    // A line left: counts it towards the praise; true when the praise shows.
    bool TrackCombo(engine::Vec3 arrowPos);

    // Tests start clean.
    static void ResetStatics();

protected:
    void OnDestroy() override;

private:
    engine::Routine StartLineNextFrame(uint64_t serial);
    bool ForgetLine(int lineId);
    bool TakeOffBoard(int lineId);
    void InterruptCombo();
    Combo::Rules ComboRules() const;
    void WinLevel();
    void CountUncountedWin();
    void OpenPassLevel(uint64_t serial);
    void DelayedTap(double seconds);
    double Now() const;

    static inline bool _isAutoMove = false;

    bool _hintShowing = false;
    bool _eraseMode = false;
    int _heart = MAX_HEART;
    int _allLineCount = 0;
    int _totalClicks = 0;
    int _tipsUsedThisLevel = 0;
    int _reviveCount = 0;
    double _levelStartTime = 0;
    // Where each line of this level is drawn; which lines are in play is the board's to say.
    std::map<int, engine::Handle<LineController>> _views;
    Combo _combo;
    // By line id, sized as lines are added: a bump in play allocates nothing.
    std::vector<bool> _bumped;
    engine::Vec3 _lastArrowPos;
    double _lineAnimTime = 1.5;
    double _waitTime = 0.1;
    engine::Sequence _tipsCameraSeq;
    engine::RoutineId _startRoutine = 0;
    bool _levelWon = false;
    // Won, and the level-passed screen has not counted it yet; a challenge's win earns no offer.
    bool _winUncounted = false, _winWasChallenge = false, _winCountedOnTheWayOut = false;
    uint64_t _levelSerial = 0;
    double _lastBuildMs = 0;
};

}  // namespace game
