#pragma once
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Routine.h"
#include "engine/scene/ComponentHook.h"
#include "engine/scene/Handle.h"

namespace engine {

class Component;

// Runs routines once a frame (after Update). Each belongs to a component and stops with it:
// when the component is disabled, its object deactivated, or either destroyed.
class Routines : public ComponentHook {
public:
    explicit Routines(const Clock* clock);
    ~Routines();
    Routines(const Routines&) = delete;
    Routines& operator=(const Routines&) = delete;

    // Runs the body at once up to its first wait. 0 when the owner is not active and enabled,
    // except from the owner's Awake: then it waits for BeginWaiting.
    RoutineId Start(Component* owner, Routine routine);
    // Starts the routines the owner's Awake asked for (the scene calls it once it is enabled).
    void BeginWaiting(const Component* owner);
    void Stop(RoutineId id);
    void StopAll(const Component* owner);
    // The scene's hook: a component that begins runs what its Awake started, one that stops
    // takes its routines along.
    void ComponentBegan(const Component* owner) override { BeginWaiting(owner); }
    void ComponentStopped(const Component* owner) override { StopAll(owner); }
    bool IsRunning(RoutineId id) const;
    size_t RunningCount() const;
    // Real seconds until a routine next resumes: 0 while one waits for the next frame or a
    // condition (checked every frame), the shortest wait in seconds otherwise, infinity when
    // none runs.
    double NextWake() const;

    void Tick();
    void SetClock(const Clock* clock) { _clock = clock; }
    // Stops everything (tests, shutdown).
    void Clear();

    static Routines& Main();

private:
    struct Entry {
        RoutineId Id;
        Routine::HandleType Frame;
        Handle<Component> Owner;
        const Component* OwnerRaw;  // for StopAll lookups, compared only
        uint64_t SuspendedAt;       // frame count when it last suspended
        bool Dead = false;
        bool Resuming = false;       // its body is on the stack right now
        bool StopRequested = false;  // stopped while resuming: destroyed once it suspends
        bool Waiting = false;        // asked for in Awake, not begun yet
    };
    void Resume(size_t index);
    void Kill(Entry& e);

    const Clock* _clock;
    std::vector<Entry> _entries;
    RoutineId _next = 1;
};

}  // namespace engine
