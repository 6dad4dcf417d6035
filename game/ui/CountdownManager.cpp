/*
 * Counts down any number of timers, each driven by its own coroutine over a pooled record.
 * StartCountdown fills a record, enters it in the id map and starts Run, which takes off frame
 * time, calls the callbacks and returns the record when the repeats are used up. Pause, resume and
 * reset only change fields that Run reads on later frames, while stop also ends the routine. Ids
 * are never reused by the counter, so a record's Id tells Run whether the record is still its own.
 */
#include "game/ui/CountdownManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Clock.h"
#include "engine/ui/Text.h"
#include "game/log/LogTool.h"

namespace game {

// Id 0 is never handed out, so a routine still holding this record sees that it no longer owns it.
// Emptying the callbacks also releases whatever they captured.
void CountdownData::Clear() {
    RemainingTime = 0;
    Id = 0;
    TotalDuration = 0;
    IsRunning = false;
    RepeatCount = 1;
    CurrentRepeat = 0;
    Coroutine = 0;
    OnUpdate = nullptr;
    OnSecondUpdate = nullptr;
    OnFinished = nullptr;
    UnityUIText.Reset();
    LastSecond = 0;
    State = CountdownState::Finished;
}

void CountdownManager::Awake() {
    _instance = this;
}

// Each routine is stopped before its record is cleared, because Clear wipes the Coroutine id
// needed to stop it.
void CountdownManager::OnDestroy() {
    for (auto& [id, data] : _countdowns) {
        StopRoutine(data->Coroutine);
        data->Clear();
        _countdownPool.push_back(data);
    }
    _countdowns.clear();
    // A manager that woke later may already have taken over the instance, and then it stays.
    if (_instance.Get() == this) _instance.Reset();
}

CountdownData* CountdownManager::Find(int id) const {
    auto it = _countdowns.find(id);
    return it == _countdowns.end() ? nullptr : it->second;
}

// Reuses the record returned last, or makes a new one. Records are held through unique_ptr, so
// their addresses stay valid while _records grows.
CountdownData* CountdownManager::TakeRecord() {
    if (!_countdownPool.empty()) {
        CountdownData* d = _countdownPool.back();
        _countdownPool.pop_back();
        return d;
    }
    _records.push_back(std::make_unique<CountdownData>());
    return _records.back().get();
}

// Take the id out of _countdowns first, and return a record only once: two entries in the pool
// would let two countdowns share it.
void CountdownManager::ReturnRecord(CountdownData* data) {
    data->Clear();
    _countdownPool.push_back(data);
}

int CountdownManager::StartCountdown(float duration, int repeatCount, std::function<void(int)> onSecondUpdate,
                                     std::function<void()> onFinished, std::function<void(float)> onUpdate,
                                     engine::ui::Text* uiText) {
    if (duration <= 0) {
        LogTool::LogWarning("倒计时时间必须大于 0");
        return -1;
    }
    CountdownData* d = TakeRecord();
    // Counting up before use makes the first id 1, which keeps 0 for cleared records.
    int id = ++_countdownId;
    d->TotalDuration = duration;
    d->RemainingTime = duration;
    d->RepeatCount = repeatCount;
    d->CurrentRepeat = 0;
    d->Id = id;
    d->OnSecondUpdate = std::move(onSecondUpdate);
    d->OnFinished = std::move(onFinished);
    d->OnUpdate = std::move(onUpdate);
    d->UnityUIText = uiText;
    d->IsRunning = true;
    d->State = CountdownState::Running;
    // Entered before the routine starts, since Run looks to erase this entry if it ends at once,
    // as with a repeat count of 0.
    _countdowns[id] = d;
    // The routine runs at once up to its first wait and may finish the record on the spot.
    engine::RoutineId routine = StartRoutine(Run(d, id));
    // If the record was given back during the start, its Id is 0 or belongs to a newer countdown,
    // whose Coroutine must not be overwritten.
    if (d->Id == id) d->Coroutine = routine;
    return id;
}

int CountdownManager::StartCountdown(float duration, std::function<void()> onFinished) {
    return StartCountdown(duration, 1, nullptr, std::move(onFinished));
}

// The finish callback comes first here but second in the full overload, so the two change places.
int CountdownManager::StartCountdown(float duration, std::function<void()> onFinished,
                                     std::function<void(int)> onSecondUpdate) {
    return StartCountdown(duration, 1, std::move(onSecondUpdate), std::move(onFinished));
}

// The outer loop makes one turn per repeat, the inner one a turn per frame.
engine::Routine CountdownManager::Run(CountdownData* d, int id) {
    // A callback may stop this countdown (the record is then cleared or reused under a new id)
    // or replace its own callback; it runs from a moved-out copy so it never destroys itself.
    auto alive = [d, id] { return d->Id == id; };
    while (true) {
        // Also true on the first turn for a repeat count of 0 or less, which ends without calling
        // OnFinished.
        if (d->CurrentRepeat >= d->RepeatCount) {
            d->State = CountdownState::Finished;
            _countdowns.erase(id);
            ReturnRecord(d);
            co_return;
        }
        d->State = CountdownState::Running;
        d->RemainingTime = d->TotalDuration;
        // One above the whole seconds of the duration, so the first running frame always reports.
        // For 5 seconds this is 6, and a first step of 0.02 leaves 4.98, reported as 4.
        d->LastSecond = static_cast<int>(std::floor(d->TotalDuration)) + 1;
        while (true) {
            // Checked before the time step: the frame that reaches 0 still reports 0 through the
            // other callbacks, and the finish follows a frame later.
            if (d->RemainingTime <= 0) {
                if (auto* label = d->UnityUIText.Get()) label->text = "00:00";
                if (d->OnFinished) {
                    auto call = std::move(d->OnFinished);
                    d->OnFinished = nullptr;
                    call();
                    // The record may belong to another countdown after the call, so nothing in it
                    // is touched before this check.
                    if (!alive()) co_return;
                    if (!d->OnFinished) d->OnFinished = std::move(call);
                }
                ++d->CurrentRepeat;
                // The pause falls only between passes: 3 repeats wait after the first and second,
                // not after the third.
                if (d->RepeatCount >= 2 && d->CurrentRepeat < d->RepeatCount) {
                    co_await engine::WaitSeconds(RepeatDelay);
                    if (!alive()) co_return;
                }
                break;
            }
            // While paused the routine still wakes each frame, but takes no time off and calls
            // nothing.
            if (d->IsRunning) {
                d->RemainingTime = std::max(d->RemainingTime - GetClock().DeltaTime(), 0.0f);
                if (d->OnUpdate) {
                    auto call = std::move(d->OnUpdate);
                    d->OnUpdate = nullptr;
                    call(d->RemainingTime);
                    if (!alive()) co_return;
                    if (!d->OnUpdate) d->OnUpdate = std::move(call);
                }
                if (auto* label = d->UnityUIText.Get()) label->text = FormatTime(d->RemainingTime);
                int s = static_cast<int>(std::floor(d->RemainingTime));
                // A long frame gives one call, not one per second skipped: from 4.1 to 2.3 only 2
                // is reported.
                if (s != d->LastSecond) {
                    d->LastSecond = s;
                    if (d->OnSecondUpdate) {
                        auto call = std::move(d->OnSecondUpdate);
                        d->OnSecondUpdate = nullptr;
                        call(s);
                        if (!alive()) co_return;
                        if (!d->OnSecondUpdate) d->OnSecondUpdate = std::move(call);
                    }
                }
            }
            co_await engine::NextFrame();
            if (!alive()) co_return;
        }
    }
}

void CountdownManager::PauseCountdown(int id) {
    if (CountdownData* d = Find(id)) {
        d->IsRunning = false;
        d->State = CountdownState::Paused;
    }
}

void CountdownManager::ResumeCountdown(int id) {
    if (CountdownData* d = Find(id)) {
        d->IsRunning = true;
        d->State = CountdownState::Running;
    }
}

void CountdownManager::StopCountdown(int id, bool callFinishEvent) {
    CountdownData* d = Find(id);
    if (!d) return;
    StopRoutine(d->Coroutine);
    // Taken out before ReturnRecord clears it. During the finish callback itself this is already
    // empty, so a stop from there does not call it again.
    auto finished = std::move(d->OnFinished);
    _countdowns.erase(id);
    ReturnRecord(d);
    // Called last, when the id is gone and the record is back in the pool, so the callback can
    // start a new countdown.
    if (callFinishEvent && finished) finished();
}

void CountdownManager::ResetCountdown(int id) {
    if (CountdownData* d = Find(id)) ResetCountdown(id, d->TotalDuration);
}

// Goes back to the first repeat, with `time` for the current pass only; later passes start from
// TotalDuration again.
void CountdownManager::ResetCountdown(int id, float time) {
    if (CountdownData* d = Find(id)) {
        d->CurrentRepeat = 0;
        d->State = CountdownState::Running;
        d->RemainingTime = time;
        d->IsRunning = true;
    }
}

bool CountdownManager::IsCountdownRunning(int id) const {
    CountdownData* d = Find(id);
    return d && d->State != CountdownState::Finished;
}

float CountdownManager::GetRemainingTime(int id) const {
    CountdownData* d = Find(id);
    return d ? d->RemainingTime : -1.0f;
}

CountdownState CountdownManager::GetState(int id) const {
    CountdownData* d = Find(id);
    return d ? d->State : CountdownState::Finished;
}

// Polls once a frame. An unknown id ends the wait at once, and a paused countdown keeps it
// waiting.
engine::Routine CountdownManager::WaitCountdown(int id) {
    while (IsCountdownRunning(id)) co_await engine::NextFrame();
}

// Fractions are cut, not rounded: 83.7 gives "01:23", 0.5 gives "00:00", and 3725 gives
// "01:02:05".
std::string CountdownManager::FormatTime(float seconds) {
    if (seconds <= 0) return "00:00";
    long s = static_cast<long>(std::floor(seconds));
    char buf[32];
    if (s < 3600)
        std::snprintf(buf, sizeof buf, "%02ld:%02ld", s / 60, s % 60);
    else
        std::snprintf(buf, sizeof buf, "%02ld:%02ld:%02ld", s / 3600, (s / 60) % 60, s % 60);
    return buf;
}

}  // namespace game
