/*
 * Keeps coroutine frames in a vector of entries and drives them. Start runs a body to its first
 * wait, or parks it for BeginWaiting when its owner is inside Awake; Tick then counts waits down
 * and resumes those that are ready. An entry ends through Kill, which marks it dead but leaves it
 * in place, so indices stay good while bodies run; Tick and Clear drop the dead ones.
 */
#include "engine/routine/Routines.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    // Errors do not cross components: log and end this routine only.
    log::Error("a routine threw; it is stopped");
}

Routines::Routines(const Clock* clock) : _clock(clock) {
    _entries.reserve(64);
}

Routines::~Routines() {
    Clear();
}

RoutineId Routines::Start(Component* owner, Routine routine) {
    // The frame belongs to the scheduler from here, so a refusal below has to destroy it.
    auto frame = routine.Release();
    if (!frame) return 0;
    // Tested before the activity check, which would refuse an owner that is not live yet.
    if (owner && owner->_awaking && !owner->IsDestroying()) {
        RoutineId id = _next++;
        _entries.push_back(Entry{id, frame, owner, owner, _clock->FrameCount(), false});
        _entries.back().Waiting = true;
        return id;
    }
    if (!owner || !owner->IsActiveAndEnabled() || owner->IsDestroying()) {
        log::Warn("StartRoutine on an inactive or destroyed component is ignored");
        frame.destroy();
        return 0;
    }
    RoutineId id = _next++;
    _entries.push_back(Entry{id, frame, owner, owner, _clock->FrameCount(), false});
    Resume(_entries.size() - 1);
    // The body may already have finished, so a nonzero id does not mean the routine is still
    // running.
    return id;
}

void Routines::BeginWaiting(const Component* owner) {
    // Index loop: a body may start more routines.
    for (size_t i = 0; i < _entries.size(); ++i)
        if (_entries[i].Waiting && _entries[i].OwnerRaw == owner && !_entries[i].Dead) {
            // Cleared before resuming, so a nested call for the same owner cannot begin this entry
            // twice.
            _entries[i].Waiting = false;
            Resume(i);
        }
}

void Routines::Resume(size_t index) {
    auto frame = _entries[index].Frame;
    _entries[index].Resuming = true;
    frame.resume();
    // The body may have started routines, so the vector may have moved: look it up again.
    Entry& e = _entries[index];
    // Has to come before Kill, which would otherwise only set StopRequested again and leave the
    // frame alive.
    e.Resuming = false;
    if (frame.done() || e.StopRequested) {
        Kill(e);
    } else {
        e.SuspendedAt = _clock->FrameCount();
    }
}

void Routines::Kill(Entry& e) {
    if (e.Dead) return;
    if (e.Resuming) {
        // Never destroy a frame that is running (itself, or one that resumed the caller).
        e.StopRequested = true;
        return;
    }
    // Marked before the frame goes: destructors of the body's locals may call Stop or StopAll, and
    // must not destroy it a second time.
    e.Dead = true;
    e.Frame.destroy();
    e.Frame = {};
}

void Routines::Stop(RoutineId id) {
    for (auto& e : _entries)
        if (e.Id == id && !e.Dead) Kill(e);
}

// Matches the raw pointer, so it needs no live handle. Routines still waiting from Awake are
// stopped too.
void Routines::StopAll(const Component* owner) {
    for (size_t i = 0; i < _entries.size(); ++i)
        if (_entries[i].OwnerRaw == owner && !_entries[i].Dead) Kill(_entries[i]);
}

// A routine parked in Awake counts as running; one asked to stop does not, even while its body is
// still on the stack.
bool Routines::IsRunning(RoutineId id) const {
    return std::any_of(_entries.begin(), _entries.end(),
                       [&](const Entry& e) { return e.Id == id && !e.Dead && !e.StopRequested; });
}

size_t Routines::RunningCount() const {
    return static_cast<size_t>(std::count_if(_entries.begin(), _entries.end(),
                                             [](const Entry& e) { return !e.Dead && !e.StopRequested; }));
}

double Routines::NextWake() const {
    double next = std::numeric_limits<double>::infinity();
    const double scale = _clock->TimeScale();
    for (const Entry& e : _entries) {
        if (e.Dead || e.StopRequested || e.Waiting) continue;
        const Component* owner = e.Owner.Get();
        if (!owner || !owner->IsActiveAndEnabled() || owner->IsDestroying()) continue;  // stops, unseen
        const RoutineWait& w = e.Frame.promise().Wait;
        switch (w.What) {
            case RoutineWait::Kind::Frame:
            case RoutineWait::Kind::Until:
                return 0;
            case RoutineWait::Kind::Seconds:
                // Scaled seconds become real ones: 2 remaining at scale 0.5 is 4. At scale 0 the
                // wait never ends by itself and adds nothing.
                if (scale > 0) next = std::min(next, std::max(w.Remaining, 0.0) / scale);
                break;
            case RoutineWait::Kind::RealSeconds:
                next = std::min(next, std::max(w.Remaining, 0.0));
                break;
        }
    }
    return next;
}

void Routines::Tick() {
    const uint64_t frame = _clock->FrameCount();
    const float dt = _clock->DeltaTime();
    const float realDt = _clock->UnscaledDeltaTime();
    // Routines started during this pass wait for the next frame.
    const size_t count = _entries.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = _entries[i];
        if (e.Dead || e.StopRequested) continue;
        Component* owner = e.Owner.Get();
        if (e.Waiting) {
            // A parked routine outlives an inactive owner, since it may still begin; only a
            // vanished or dying owner ends it.
            if (!owner || owner->IsDestroying()) Kill(e);
            continue;
        }
        if (!owner || !owner->IsActiveAndEnabled() || owner->IsDestroying()) {
            Kill(e);
            continue;
        }
        // A routine started in frame 10 is first looked at in frame 11, so its wait is not charged
        // for the frame it began in.
        if (e.SuspendedAt >= frame) continue;  // suspended during this frame
        RoutineWait& w = e.Frame.promise().Wait;
        bool ready = false;
        switch (w.What) {
            case RoutineWait::Kind::Frame:
                ready = true;
                break;
            case RoutineWait::Kind::Seconds:
                // The small tolerance keeps a rounding leftover from costing one more frame.
                ready = (w.Remaining -= dt) <= 1e-9;
                break;
            case RoutineWait::Kind::RealSeconds:
                ready = (w.Remaining -= realDt) <= 1e-9;
                break;
            case RoutineWait::Kind::Until:
                ready = w.Check(w.Context);
                break;
        }
        if (ready) Resume(i);
    }
    // Left until the loop is over, because erasing earlier would shift the indices that it and
    // Resume use.
    std::erase_if(_entries, [](const Entry& e) { return e.Dead; });
}

void Routines::Clear() {
    for (auto& e : _entries) Kill(e);
    // Called from inside a routine, frames are still on the stack and indices in use:
    // leave the dead entries for Tick to drop.
    if (std::none_of(_entries.begin(), _entries.end(), [](const Entry& e) { return e.Resuming; }))
        std::erase_if(_entries, [](const Entry& e) { return e.Dead; });
}

// Never destroyed, like Scene::Main: the scene may stop routines while the process exits.
Routines& Routines::Main() {
    static Routines* routines = new Routines(&Clock::Main());
    return *routines;
}

}  // namespace engine
