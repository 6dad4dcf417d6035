#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Handle.h"

namespace engine {

// Delayed calls on game time (stops while the time scale is 0) or real time.
// A call counts from the first Update after it was made, as tweens and routines do: one made
// in a tap handler does not count the frame it was made in, and a call that schedules
// another never runs it in the same frame.
class Timers {
public:
    using Id = uint64_t;

    // With a clock (the engine sets its own), a call made during frame N counts from frame
    // N + 1 wherever in the frame it was made. Without one it counts from the next Update.
    explicit Timers(const Clock* clock = nullptr) : _clock(clock) {}
    void SetClock(const Clock* clock) { _clock = clock; }

    // The call is dropped unrun once its owner is destroyed (not when it is deactivated).
    // A null owner runs it whatever goes away. (No log here: core builds without the logger
    // in the fuzz targets.)
    Id After(Lifetime owner, double seconds, std::function<void()> call, bool realTime = false);
    bool Cancel(Id id);
    void CancelAll();
    void Update(const Clock& clock);
    // Calls that will still run: cancelled ones and ones whose owner went are not counted.
    size_t Pending() const;
    // Real seconds until the next call is due (game-time calls at the clock's time scale);
    // infinity when none is (or the time scale is 0 and all are on game time).
    double NextDue(const Clock& clock) const;

    // The timers the app's main loop drives (the composition root hands them out).
    static Timers& Main();

private:
    struct Entry {
        Id id;
        double remaining;
        bool realTime;
        Lifetime owner;
        uint64_t frame;  // the clock's frame when it was made
        std::function<void()> call;
    };
    const Clock* _clock;
    std::vector<Entry> _entries;
    std::vector<Entry> _added;
    Id _next = 1;
};

}  // namespace engine
