#pragma once
#include <cstdint>

namespace engine {

// Game time for one run. The app loop advances it once per frame; tests call Advance by hand.
// Nothing in the game reads the operating-system clock for game time.
class Clock {
public:
    // dt is unscaled real seconds since the last frame.
    void Advance(double dt) {
        if (dt < 0) dt = 0;
        _unscaledDelta = dt;
        _delta = dt * _timeScale;
        _unscaledTime += dt;
        _time += _delta;
        ++_frameCount;
        _frameRequested = false;
    }

    // A component that changes what is shown without a tween, routine or timer (a coasting
    // list, an animator, particles) asks for the next frame, once per frame it needs.
    void RequestFrame() { _frameRequested = true; }
    bool FrameRequested() const { return _frameRequested; }

    double Time() const { return _time; }
    double UnscaledTime() const { return _unscaledTime; }
    float DeltaTime() const { return static_cast<float>(_delta); }
    float UnscaledDeltaTime() const { return static_cast<float>(_unscaledDelta); }
    uint64_t FrameCount() const { return _frameCount; }
    float TimeScale() const { return static_cast<float>(_timeScale); }
    void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }

    void Reset() { *this = Clock{}; }

    // The clock the running game uses; tests may Reset it.
    static Clock& Main();

private:
    double _time = 0;
    double _unscaledTime = 0;
    double _delta = 0;
    double _unscaledDelta = 0;
    double _timeScale = 1;
    uint64_t _frameCount = 0;
    bool _frameRequested = false;
};

}  // namespace engine
