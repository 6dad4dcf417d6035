/*
 * Keeps delayed calls in two lists: After adds to _added, and Update moves those into _entries,
 * counts them down and runs the ones that are due. A cancelled or finished entry only loses its
 * call and is erased at the end of Update, so calls may schedule and cancel while the loop runs.
 */
#include "engine/core/Timers.h"

#include <algorithm>
#include <limits>

namespace engine {

Timers::Id Timers::After(Lifetime owner, double seconds, std::function<void()> call, bool realTime) {
    Id id = _next++;
    _added.push_back(Entry{id, seconds, realTime, owner, _clock ? _clock->FrameCount() : 0, std::move(call)});
    return id;
}

bool Timers::Cancel(Id id) {
    for (auto* list : {&_entries, &_added}) {
        for (auto& e : *list) {
            if (e.id == id && e.call) {
                // Erasing here would shift the entries under a running Update.
                e.call = nullptr;
                return true;
            }
        }
    }
    return false;
}

void Timers::CancelAll() {
    for (auto& e : _entries) e.call = nullptr;
    _added.clear();
}

size_t Timers::Pending() const {
    size_t n = 0;
    for (const auto* list : {&_entries, &_added})
        for (const auto& e : *list)
            if (e.call && !e.owner.IsGone()) ++n;
    return n;
}

// New calls in _added count too. At time scale 0.5, a game-time call with 2 seconds left is due in
// 4 real seconds.
double Timers::NextDue(const Clock& clock) const {
    double next = std::numeric_limits<double>::infinity();
    const double scale = clock.TimeScale();
    for (const auto* list : {&_entries, &_added})
        for (const auto& e : *list) {
            if (!e.call || e.owner.IsGone()) continue;
            const double left = std::max(e.remaining, 0.0);
            if (e.realTime)
                next = std::min(next, left);
            else if (scale > 0)
                next = std::min(next, left / scale);
        }
    return next;
}

void Timers::Update(const Clock& clock) {
    // Entries scheduled since the last update start counting from this frame on.
    for (auto& e : _added) _entries.push_back(std::move(e));
    _added.clear();
    // Index loop: a call may schedule or cancel, which only touches _added or nulls a call.
    for (size_t i = 0; i < _entries.size(); ++i) {
        auto& e = _entries[i];
        if (!e.call) continue;
        if (e.owner.IsGone()) {
            e.call = nullptr;
            continue;
        }
        // The entry keeps its full time until a later frame.
        if (_clock && e.frame >= clock.FrameCount()) continue;  // made this frame
        e.remaining -= e.realTime ? clock.UnscaledDeltaTime() : clock.DeltaTime();
        // The small tolerance keeps rounding left over from repeated subtraction from delaying a
        // call by a frame.
        if (e.remaining <= 1e-9) {
            // Taken out before it runs, so cancelling its own id from inside the call finds
            // nothing and returns false.
            auto call = std::move(e.call);
            e.call = nullptr;
            call();
        }
    }
    std::erase_if(_entries, [](const Entry& e) { return !e.call; });
}

Timers& Timers::Main() {
    static Timers timers;
    return timers;
}

}  // namespace engine
