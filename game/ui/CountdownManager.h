#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine::ui {
class Text;
}

namespace game {

enum class CountdownState { Running = 0, Paused = 1, Finished = 2 };

// One countdown; records are pooled and reused.
struct CountdownData {
    int Id = 0;
    float TotalDuration = 0;
    float RemainingTime = 0;
    int RepeatCount = 1;
    int CurrentRepeat = 0;
    bool IsRunning = false;
    engine::RoutineId Coroutine = 0;
    std::function<void(float)> OnUpdate;
    std::function<void(int)> OnSecondUpdate;
    std::function<void()> OnFinished;
    CountdownState State = CountdownState::Finished;
    engine::Handle<engine::ui::Text> UnityUIText;
    int LastSecond = 0;

    // Back to the pooled state.
    void Clear();
};

// Runs any number of countdowns, each with an id, per-frame, per-second and finish callbacks
// and an optional label showing the time left. Instance is set when the component is created.
class CountdownManager : public engine::Component {
public:
    static CountdownManager* Instance() { return _instance.Get(); }

    static constexpr double RepeatDelay = 0.1;

    // -1 (and a warning) for a duration <= 0.
    int StartCountdown(float duration, int repeatCount, std::function<void(int)> onSecondUpdate,
                       std::function<void()> onFinished, std::function<void(float)> onUpdate = nullptr,
                       engine::ui::Text* uiText = nullptr);
    int StartCountdown(float duration, std::function<void()> onFinished);
    int StartCountdown(float duration, std::function<void()> onFinished,
                       std::function<void(int)> onSecondUpdate);

    void PauseCountdown(int id);
    void ResumeCountdown(int id);
    void StopCountdown(int id, bool callFinishEvent = false);
    void ResetCountdown(int id);
    void ResetCountdown(int id, float time);

    // A paused countdown counts as running; false for an unknown id.
    bool IsCountdownRunning(int id) const;
    // -1 for an unknown (or finished) id.
    float GetRemainingTime(int id) const;
    // Finished for an unknown id.
    CountdownState GetState(int id) const;
    // A routine that waits frame by frame while the countdown runs (start it, or await it).
    engine::Routine WaitCountdown(int id);

    // "00:00" at or below 0; "MM:SS" below an hour, else "HH:MM:SS".
    static std::string FormatTime(float seconds);

    size_t ActiveCount() const { return _countdowns.size(); }
    size_t PooledCount() const { return _countdownPool.size(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine Run(CountdownData* data, int id);
    CountdownData* Find(int id) const;
    CountdownData* TakeRecord();
    void ReturnRecord(CountdownData* data);

    std::map<int, CountdownData*> _countdowns;
    std::vector<CountdownData*> _countdownPool;
    std::vector<std::unique_ptr<CountdownData>> _records;  // owns every record, pooled or not
    int _countdownId = 0;
    static inline engine::Handle<CountdownManager> _instance;
};

}  // namespace game
