#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Clock.h"

namespace engine {

// Delayed calls on game time (stops while the time scale is 0) or real time.
// Calls added while the list is walked wait for the next Update, so a call that
// schedules another never runs it in the same frame.
class Timers {
public:
    using Id = uint64_t;

    Id After(double seconds, std::function<void()> call, bool realTime = false);
    bool Cancel(Id id);
    void CancelAll();
    void Update(const Clock& clock);
    size_t Pending() const { return _entries.size() + _added.size(); }

    // The timers the app's main loop drives (the composition root hands them out).
    static Timers& Main();

private:
    struct Entry {
        Id id;
        double remaining;
        bool realTime;
        std::function<void()> call;
    };
    std::vector<Entry> _entries;
    std::vector<Entry> _added;
    Id _next = 1;
};

}  // namespace engine
