/*
 * Runs a level from its start to a win, a loss or the way out. NextLevel resets the counters and
 * starts a routine that builds the board; after that, each removal passes through ForgetLine,
 * which updates combo, progress and guide and detects the win, while shown bumps cost hearts. The
 * board holds the lines still in play, and _views maps their ids to the controllers that show
 * them. _levelSerial rises at each start and stop; the start routine, delayed taps, bumps and the
 * win screen carry the value they began with and do nothing once it differs.
 */
#include "game/play/ArrowGameManager.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <limits>

#include "engine/platform/Marker.h"
#include "engine/render/Camera.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "game/economy/GameData.h"
#include "game/economy/RewardManager.h"
#include "game/economy/SpinSchedule.h"
#include "game/levels/ChallengeDate.h"
#include "game/levels/LevelManager.h"
#include "game/log/LogTool.h"
#include "game/play/Combo.h"
#include "game/play/FingerManager.h"
#include "game/play/LineController.h"
#include "game/play/LineGeneratorScene.h"
#include "game/play/PlayHud.h"
#include "game/save/PrefsStore.h"

namespace game {

namespace {
// A smaller size is a closer view: the intro of a harder level opens at 10 and widens to 25.
constexpr float kStartCameraSize = 25;
constexpr float kIntroCameraSize = 10;
}  // namespace

void ArrowGameManager::ResetStatics() {
    IsChallenge = false;
    _isAutoMove = false;
    ResetInstance();
}

double ArrowGameManager::Now() const {
    return GetClock().Time();
}

float ArrowGameManager::LevelElapsedTime() const {
    return static_cast<float>(Now() - _levelStartTime);
}

void ArrowGameManager::OnDestroy() {
    _tipsCameraSeq.Kill();
}

// ---- level start ---------------------------------------------------------------------------

void ArrowGameManager::NextLevel() {
    // Ignored while automatic removal runs; WinLevel and StopGame clear the flag.
    if (_isAutoMove) return;
    // Comes first because it may move PassCount on, and the new level reads PassCount below. It
    // also sets _winCountedOnTheWayOut, which is cleared right after, so that flag stays set only
    // after StopGame.
    CountUncountedWin();
    _winCountedOnTheWayOut = false;
    _levelWon = false;
    // Cuts off work still pending from the previous level, such as delayed taps or the call that
    // opens the level-passed screen.
    ++_levelSerial;
    _tipsUsedThisLevel = 0;
    _reviveCount = 0;
    _totalClicks = 0;
    _combo.Reset();
    _bumped.assign(_bumped.size(), false);
    _levelStartTime = Now();
    // A hint left blinking on the old board would refuse every hint of the new one.
    _hintShowing = false;

    _tipsCameraSeq.Kill();
    _tipsCameraSeq = {};
    // A hint locks the camera and unlocks it when its flight completes. The flight may have been
    // stopped midway just above, so the lock is released here.
    FingerManager::Instance()->LockCamera(false);
    FingerManager::Instance()->ResetCameraPos();
    IHeadBar* head = PlayHud::Head();
    IBottomBar* bottom = PlayHud::Bottom();
    if (bottom) {
        bottom->ResetCameraSize();
    } else if (auto* cam = engine::render::Camera::Main(*OwnerScene())) {
        cam->Size = kStartCameraSize;
    }
    const int passCount = GameData::Get().PassCount;
    if (bottom) bottom->SetTipsState(passCount == GameData::FristLvIndex);

    _allLineCount = 0;
    if (head) head->UpdateProgress(0);
    _heart = MAX_HEART;
    _views.clear();
    if (bottom) bottom->SetSizeBarState();
    if (head) {
        head->UpdateHeart(MAX_HEART);
        head->UpdateLevelDiffcultly();
        head->StopTimeAnim();
        head->UpDateChallengeStatus();
    }
    // An earlier start may still be waiting; stopping it leaves one routine to build the board.
    StopRoutine(_startRoutine);
    _startRoutine = StartRoutine(StartLineNextFrame(_levelSerial));
}

engine::Routine ArrowGameManager::StartLineNextFrame(uint64_t serial) {
    // Play stays paused through both waits, until the lines have grown.
    gamePause = true;
    co_await engine::WaitSeconds(_waitTime);
    // Checked after each wait, since a restart or exit may have happened meanwhile and this
    // routine must not touch the newer level.
    if (serial != _levelSerial) co_return;

    // The build is timed in real time with a steady clock, apart from the game clock that Now()
    // reads.
    const auto start = std::chrono::steady_clock::now();
    LineGeneratorScene* board = LineGeneratorScene::Instance();
    board->StartLine();
    _lastBuildMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    engine::Mark("level_started");

    IHeadBar* head = PlayHud::Head();
    IBottomBar* bottom = PlayHud::Bottom();
    const int passCount = GameData::Get().PassCount;
    const LevelClass difficulty = LevelManager::GetLvDifficult(passCount, board->Board().Context);
    // A level above normal opens close up with both bars hidden. Completing the zoom brings them
    // back and passes the final size to the slider.
    if (difficulty != LevelClass::Normal) {
        if (auto* cam = engine::render::Camera::Main(*OwnerScene())) {
            if (head) head->SetBarVisibel(false);
            if (bottom) bottom->SetBarVisible(false);
            cam->Size = kIntroCameraSize;
            // The tween may outlast the camera, so its callbacks hold a handle and look the camera
            // up each time instead of keeping the raw pointer.
            engine::Handle<engine::render::Camera> camHandle = cam;
            GetTweens()
                .To<float>(
                    cam, [camHandle] { return camHandle ? camHandle->Size : kStartCameraSize; },
                    [camHandle](float v) {
                        if (auto* c = camHandle.Get()) c->Size = v;
                    },
                    kStartCameraSize, 1.5)
                .SetEase(engine::Ease::OutQuad)
                .SetLink(Owner())
                .OnComplete([camHandle] {
                    if (IBottomBar* b = PlayHud::Bottom())
                        if (auto* c = camHandle.Get()) b->SyncSlider(c->Size);
                    if (IHeadBar* h = PlayHud::Head()) h->SetBarVisibel(true);
                    if (IBottomBar* b = PlayHud::Bottom()) b->SetBarVisible(true);
                });
        }
    }
    if (head) {
        // With a pass count of 20 the timer stays hidden, and from 21 on it runs; challenges do
        // not show it.
        if (passCount > 20 && !IsChallenge) {
            head->StartTime();
            head->SetTimerVisible(true);
        } else {
            head->SetTimerVisible(false);
        }
        if (!GameData::Get().GetFreeMoney) head->PauseCountdown();
    }

    co_await engine::WaitSeconds(_lineAnimTime);
    // Without this second check, a level left during the growing animation would lift the pause of
    // the one that replaced it.
    if (serial != _levelSerial) co_return;
    gamePause = false;
    engine::Mark("lines_grown");
    StartGuide();
    if (IHeadBar* h = PlayHud::Head()) h->ShowLevelGuide();
}

// ---- lines ---------------------------------------------------------------------------------

void ArrowGameManager::AddLine(int lineId, LineController* line) {
    // Counts lines added, not lines left. It stays fixed as lines go, which makes it the whole
    // that progress and the time allowance are measured against.
    ++_allLineCount;
    _views[lineId] = line;
    // Keeps one slot per id: id 7 with 5 slots grows the list to 8. A restart clears the flags but
    // keeps the slots.
    if (lineId >= 0 && static_cast<size_t>(lineId) >= _bumped.size())
        _bumped.resize(static_cast<size_t>(lineId) + 1);
}

const std::map<int, std::vector<int>>& ArrowGameManager::Lines() const {
    // A static empty map gives callers a valid reference, and a loop that runs zero times, when
    // there is no board.
    static const std::map<int, std::vector<int>> none;
    return LineGeneratorScene::HasInstance() ? LineGeneratorScene::Instance()->Board().Lines() : none;
}

LineController* ArrowGameManager::GetLine(int lineId) const {
    // The board decides what is in play: a line that has left it gives null even if its view is
    // still listed or still on screen. A destroyed view gives null as well.
    if (!Lines().count(lineId)) return nullptr;
    auto it = _views.find(lineId);
    return it == _views.end() ? nullptr : it->second.Get();
}

TapOutcome ArrowGameManager::Tap(int lineId) {
    TapOutcome out;
    out.LineId = lineId;
    // Eraser mode takes the line whether or not its way is free, and does not record a click. The
    // stored count is lowered but stops at 0.
    if (_eraseMode) {
        GameData& data = GameData::Get();
        data.EraserPropCount = std::max(0, data.EraserPropCount.Value() - 1);
        PlayHud::Shell().BuryingPoint("prop_use", data.PassCount, "EraserProp", "", 0, 3);
        out.What = TapOutcome::Kind::Erased;
        out.Praise = TakeOffBoard(lineId);
        out.BoardCleared = Lines().empty();
        return out;
    }
    LineGeneratorScene* grid = LineGeneratorScene::Instance();
    if (!grid) return out;
    // Asked before the tap, because a successful tap takes the line off the board.
    const bool rainbow = grid->Board().ColorLineIds().count(lineId) > 0;
    out = grid->Tap(lineId);
    // A blocked tap ends here without costing a heart. The heart goes in BumpShown, once the bump
    // has been seen.
    if (!out.Left()) return out;
    RecordClick();
    out.Praise = ForgetLine(lineId);
    out.BoardCleared = Lines().empty();
    // A rainbow line takes the next free lines with it.
    if (rainbow) AutoRemoveLine();
    return out;
}

bool ArrowGameManager::WouldLeave(int lineId) const {
    LineGeneratorScene* grid = LineGeneratorScene::Instance();
    // CanGo returning -1 is read as a free way, here and in FindOneLineCanGo.
    return grid && grid->Board().CanGo(lineId) == -1;
}

void ArrowGameManager::RemoveLine(int lineId) {
    TakeOffBoard(lineId);
}

bool ArrowGameManager::TakeOffBoard(int lineId) {
    // The board must let go first: ForgetLine counts the lines left, and with this one still there
    // it would report too little progress and miss the win.
    if (LineGeneratorScene* grid = LineGeneratorScene::Instance()) grid->RemoveLine(lineId);
    return ForgetLine(lineId);
}

// The board has just let the line go: the rest of the rules follow from it.
bool ArrowGameManager::ForgetLine(int lineId) {
    engine::Vec3 arrowPos = _lastArrowPos;
    auto view = _views.find(lineId);
    if (view != _views.end()) {
        // Read before the view is erased. When the view is already gone, the position of the
        // previous removal stands in, so the praise effect still has a place.
        if (LineController* line = view->second.Get()) arrowPos = line->ArrowWorldPosition();
        _views.erase(view);
    }
    const bool praise = TrackCombo(arrowPos);
    // With 8 lines added and 6 left, progress is (8 - 6) / 8 = 0.25. A level with no lines counts
    // as complete.
    const int left = static_cast<int>(Lines().size());
    if (IHeadBar* head = PlayHud::Head())
        head->UpdateProgress(_allLineCount > 0 ? static_cast<float>(_allLineCount - left) /
                                                     static_cast<float>(_allLineCount)
                                               : 1.0f);
    // Runs before the win so that on the first level an empty board takes the pointing finger
    // away.
    StartGuide();
    if (left == 0) WinLevel();
    return praise;
}

void ArrowGameManager::WinLevel() {
    _isAutoMove = false;
    _levelWon = true;
    // Marks a win that has not yet moved PassCount. If the player leaves first, CountUncountedWin
    // settles it; the challenge flag is copied because IsChallenge may have changed by then.
    _winUncounted = true;
    _winWasChallenge = IsChallenge;
    IHeadBar* head = PlayHud::Head();
    if (head) {
        head->StopTimeAnim();
        head->PauseCountdown();
    }
    // The time allowance grows with the number of lines. With 60 allowed and 20 remaining, 40 is
    // reported as used.
    const float full = static_cast<float>(_allLineCount * PER_LINE_TIME);
    float remaining = head ? head->RemainingTime() : -1.0f;
    // -1: no countdown ran this level.
    const float eps = std::numeric_limits<float>::epsilon();
    // Compares with -1 within about one millionth, as both are floats. Without a countdown the
    // remaining time becomes the full allowance, so the used time is 0.
    if (std::fabs(remaining + 1.0f) <= std::max(1e-6f * std::max(std::fabs(remaining), 1.0f), 8 * eps))
        remaining = full;
    const float used = full - remaining;
    const int hearts = _heart;
    IPlayShell& shell = PlayHud::Shell();
    GameData& data = GameData::Get();
    if (IsChallenge) {
        // The day of the year only: the same day counts as done in every later year.
        if (const auto date = ChallengeSelection::Selected())
            data.CallengePassLv.Add(challenge::DayOfYear(*date));
        else
            LogTool::LogError("challenge won without a selected date; nothing marked done");
        const ChallengeSelection::Numbers day = ChallengeSelection::SelectedNumbers();
        shell.BuryingPoint("level", day.Day, fmt::format("{}", used),
                           fmt::format("{0}/{1}", day.Year, day.Month), hearts, 3);
    } else {
        shell.BuryingPoint("level", data.PassCount, fmt::format("{}", used), fmt::format("{}", remaining),
                           hearts, 3);
    }
    SpinProgress::AddSpinCount();  // three passed levels earn a spin
    // The half second leaves room for a restart or for this object to be destroyed, so the call
    // carries the serial and a handle instead of relying on this.
    const uint64_t serial = _levelSerial;
    engine::Handle<ArrowGameManager> self = this;
    GetTweens()
        .DelayedCall(this, 0.5,
                     [self, serial] {
                         if (ArrowGameManager* m = self.Get()) m->OpenPassLevel(serial);
                     })
        .SetTarget(Owner())
        .SetLink(Owner());
}

void ArrowGameManager::OpenPassLevel(uint64_t serial) {
    if (serial != _levelSerial) return;
    GameData& data = GameData::Get();
    data.AdSource = AdSource::PassLevel;
    IPlayShell& shell = PlayHud::Shell();
    // Outside challenges the interstitial starts at a pass count of 16, and it is skipped while
    // the shell says it is cooling down.
    if ((IsChallenge || data.PassCount > 15) && !shell.InterstitialCoolingDown()) shell.ShowInterstitial();
    // The first level's cash offer comes before the level-passed screen and opens it when done.
    if (!IsChallenge && data.PassCount == GameData::FristLvIndex &&
        shell.OpenScreen(PlayScreen::FirstLevelOffer))
        return;
    shell.OpenScreen(PlayScreen::LevelPassed);
}

void ArrowGameManager::BumpShown(int lineId, uint64_t serial) {
    // A bump that ends after a restart belongs to no level any more.
    if (serial != _levelSerial || !GetLine(lineId) || Bumped(lineId)) return;
    _bumped[static_cast<size_t>(lineId)] = true;  // a line in play was added, so it has its slot
    OnCollide();
    RecordClick();
}

void ArrowGameManager::OnCollide() {
    // Bumps after the last heart went change nothing: the loss is shown and reported once.
    const bool hadHeart = _heart > 0;
    _heart = std::max(_heart - 1, 0);
    InterruptCombo();
    if (IHeadBar* head = PlayHud::Head()) head->UpdateHeart(_heart);
    if (hadHeart && _heart <= 0) {
        if (IHeadBar* head = PlayHud::Head()) head->PauseCountdown();
        PlayHud::Shell().OpenScreen(PlayScreen::GameOver);
    }
}

// ---- guide, hints, automatic removal -------------------------------------------------------

void ArrowGameManager::StartGuide() {
    const int passCount = GameData::Get().PassCount;
    // Called when the lines have grown and after each removal, so on the first level the finger
    // moves on to a line that can leave now.
    if (passCount == GameData::FristLvIndex) {
        IHeadBar* head = PlayHud::Head();
        if (!head) return;
        const int id = FindOneLineCanGo();
        LineController* line = id >= 0 ? GetLine(id) : nullptr;
        if (line)
            head->SetFingerPos(line->ArrowWorldPosition());
        else
            head->SetFingerPos(std::nullopt);
    } else if (passCount == GameData::FristLvIndex + 5 && !GameData::Get().ScaleSizeGuide) {
        if (IBottomBar* bottom = PlayHud::Bottom()) bottom->ShowScaleGuide();
    }
}

int ArrowGameManager::FindOneLineCanGo() const {
    if (!LineGeneratorScene::Instance()) return -1;
    const LineGenerator& board = LineGeneratorScene::Instance()->Board();
    // The map is ordered by id, so the lowest free id wins. A line whose view is gone is passed
    // over, since callers need a controller to point at or click; -1 means none fits.
    for (const auto& [id, cells] : board.Lines())
        if (board.CanGo(id) == -1 && GetLine(id)) return id;
    return -1;
}

void ArrowGameManager::DelayedTap(double seconds) {
    engine::Handle<ArrowGameManager> self = this;
    const uint64_t serial = _levelSerial;
    GetTweens()
        .DelayedCall(this, seconds,
                     [self, serial] {
                         ArrowGameManager* m = self.Get();
                         if (!m || serial != m->_levelSerial) return;
                         // The line is chosen when the delay ends, not when it is scheduled, so
                         // each tap sees what earlier ones freed. With no free line the tap does
                         // nothing.
                         const int id = m->FindOneLineCanGo();
                         if (LineController* line = id >= 0 ? m->GetLine(id) : nullptr) line->HandleClick();
                     })
        .SetTarget(Owner())
        .SetLink(Owner());
}

void ArrowGameManager::AutoRemoveLine() {
    // Automatic removal already has a tap planned for each line, so the extra ones are not needed.
    if (_isAutoMove) return;
    for (double t : {0.0, 0.4, 0.8, 1.2}) DelayedTap(t);
}

void ArrowGameManager::AutoMoveAllLine() {
    if (_isAutoMove) return;
    _isAutoMove = true;
    // One tap per line on the board now, 0.4 seconds apart: 5 lines are tapped at 0, 0.4, 0.8, 1.2
    // and 1.6. The flag falls when the level is won or stopped.
    const size_t count = Lines().size();
    for (size_t i = 0; i < count; ++i) DelayedTap(static_cast<double>(i) * 0.4);
}

void ArrowGameManager::ShowTipsLine() {
    if (_hintShowing) {
        LogTool::Log("已经显示提示，直接返回");
        return;
    }
    const int id = FindOneLineCanGo();
    if (id < 0) return;
    LineController* line = GetLine(id);
    auto* cam = engine::render::Camera::Main(*OwnerScene());
    if (!line || !cam) return;
    // Set only after every early return, since a flag raised without a hint running would refuse
    // later hints.
    _hintShowing = true;
    FingerManager::Instance()->LockCamera(true);
    _tipsCameraSeq.Kill();
    engine::Tweens& tweens = GetTweens();
    engine::GameObject* camObj = cam->Owner();
    const engine::Vec3 camPos = camObj->Position();
    // The whole line with a cell around it, as close as that allows and never past the fit.
    engine::Vec3 target = line->ArrowWorldPosition();
    // The fallback view never moves further out: a camera at 25 comes in to 10, one at 7 stays at
    // 7.
    float size = std::min(cam->Size, kIntroCameraSize);
    if (FingerManager::HasInstance() && !line->points.empty()) {
        // The box starts at the first point and grows over the rest, in world space because the
        // points are local to the line. The margin of one cell is scaled the same way.
        engine::Vec2 lo = line->Owner()->TransformPoint(line->points.front()), hi = lo;
        for (const engine::Vec2& p : line->points) {
            const engine::Vec2 w = line->Owner()->TransformPoint(p);
            lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
            hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
        }
        const float cell = LineGeneratorScene::HasInstance()
                               ? LineGeneratorScene::Instance()->ScaleSize() * line->Owner()->LossyScale().x
                               : 1.0f;
        // When no fitting view comes back, the fallback stays: centred on the arrow at the size
        // chosen above.
        if (auto view = FingerManager::Instance()->ViewShowing(lo, hi, cell)) {
            target = view->Position;
            size = view->Size;
        }
    }
    engine::Sequence seq = tweens.NewSequence();
    // Only x and y change; the camera keeps its depth.
    seq.Append(tweens.Move(camObj, {target.x, target.y, camPos.z}, 0.4).SetEase(engine::Ease::OutQuad));
    engine::Handle<engine::render::Camera> camHandle = cam;
    if (cam->Size != size) {
        seq.Join(tweens
                     .To<float>(
                         cam, [camHandle] { return camHandle ? camHandle->Size : kIntroCameraSize; },
                         [camHandle](float v) {
                             if (auto* c = camHandle.Get()) c->Size = v;
                         },
                         size, 0.4)
                     .SetEase(engine::Ease::OutQuad));
    }
    auto sync = [camHandle] {
        if (IBottomBar* b = PlayHud::Bottom())
            if (auto* c = camHandle.Get()) b->SyncSlider(c->Size);
    };
    engine::Handle<ArrowGameManager> self = this;
    // Keeps the size slider in step with the zoom, and once more on completion with the final
    // size.
    seq.OnUpdate(sync);
    seq.OnComplete([self, id, sync] {
        ArrowGameManager* m = self.Get();
        if (!m) return;
        m->_tipsCameraSeq = {};
        if (FingerManager::HasInstance()) FingerManager::Instance()->LockCamera(false);
        sync();
        // The line may have left during the flight. No blinking starts then, so the flag is
        // dropped here to let the next hint through.
        if (LineController* l = m->GetLine(id))
            l->StartFadeLineColor();
        else
            m->_hintShowing = false;
    });
    seq.SetTarget(Owner()).SetLink(Owner());
    _tipsCameraSeq = seq;
}

void ArrowGameManager::ChangeArrowColor(engine::Color newColor) {
    // Special and coloured lines keep their own colour.
    for (const auto& [id, cells] : Lines())
        if (LineController* line = GetLine(id))
            if (!line->IsSpecialLine() && !line->IsColorLine()) line->SetColor(newColor);
}

void ArrowGameManager::SpawnGoodEffect(engine::Vec3 worldPos) {
    if (!goodPrefab) return;
    engine::GameObject* good = goodPrefab(*OwnerScene(), worldPos);
    if (!good) return;
    // The effect lives for one second; the handle covers the case where something destroys it
    // sooner.
    engine::Handle<engine::GameObject> handle = good;
    GetTweens().DelayedCall(good, 1.0, [handle] {
        if (auto* o = handle.Get()) o->Destroy();
    });
}

// A restart or the way home taken before the level-passed screen opened: the level counts all the
// same, as that screen would have counted it, and an offer it owed waits for the next start.
void ArrowGameManager::CountUncountedWin() {
    // The flag is cleared at once, so calling this from both StopGame and the next NextLevel
    // counts a win a single time.
    if (!_winUncounted) return;
    _winUncounted = false;
    _winCountedOnTheWayOut = true;
    GameData& data = GameData::Get();
    // Kept from before the change: the offer belongs to the level just passed, not to the next
    // one. Challenge wins owe none.
    const int passed = data.PassCount.Value();
    const bool offer = !_winWasChallenge && RewardManager::IsShowAd(passed);
    PrefsStore::Batch batch;
    data.PassCount = GameData::NextPassCount(passed);
    if (offer) {
        data.PendingRewardLevel = passed;
        data.PendingRewardCash = 0;
    }
    LogTool::Log(fmt::format("level {} counted without its level-passed screen", passed));
}

void ArrowGameManager::StopGame() {
    // Settled before the reset below, while the record of the win is still untouched.
    CountUncountedWin();
    _isAutoMove = false;
    _hintShowing = false;
    _eraseMode = false;
    gamePause = false;
    _totalClicks = 0;
    _tipsUsedThisLevel = 0;
    _reviveCount = 0;
    _combo.Reset();
    _bumped.assign(_bumped.size(), false);
    _tipsCameraSeq.Kill();
    _tipsCameraSeq = {};
    if (FingerManager::HasInstance()) FingerManager::Instance()->LockCamera(false);
    ++_levelSerial;
    StopRoutine(_startRoutine);
    // The views are destroyed while the board still lists its lines, because GetLine needs both.
    // Clearing _views or stopping the board first would leave line objects behind.
    for (const auto& [id, cells] : Lines()) {
        if (LineController* line = GetLine(id)) {
            // Routines and tweens go before the object, so none of them acts on a line being
            // destroyed.
            line->StopAllRoutines();
            GetTweens().KillAll(line->Owner());
            line->Owner()->Destroy();
        }
    }
    _views.clear();
    _heart = MAX_HEART;
    _allLineCount = 0;
    if (LineGeneratorScene::Instance()) LineGeneratorScene::Instance()->StopGame();
    if (IHeadBar* head = PlayHud::Head()) {
        head->StopTimeAnim();
        head->PauseCountdown();
    }
}

// ---- combo ---------------------------------------------------------------------------------

bool ArrowGameManager::TrackCombo(engine::Vec3 arrowPos) {
    // Stored even when no praise follows, as the fallback place for a line removed without a view.
    _lastArrowPos = arrowPos;
    if (!_combo.LineLeft(Now(), ComboRules())) return false;
    SpawnGoodEffect(arrowPos);
    return true;
}

void ArrowGameManager::InterruptCombo() {
    _combo.Collided(Now(), ComboRules());
}

Combo::Rules ArrowGameManager::ComboRules() const {
    // Filled by position, so the order here must match the members of Combo::Rules. Built anew on
    // each call, so changed settings apply from the next removal or bump.
    return {comboTimeWindow,   comboRequiredCount,     comboInterruptible,
            operationRequired, operationInterruptible, idleGoodThreshold};
}

}  // namespace game
