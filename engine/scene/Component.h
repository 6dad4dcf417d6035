#pragma once
#include "engine/core/Routine.h"
#include "engine/scene/Handle.h"

namespace engine {

class GameObject;
class Scene;
class Clock;
class Timers;
class Routines;
class Tweens;
namespace ui {
class EventSystem;
}

// Base of every behaviour attached to a GameObject. The scene calls the hooks:
// Awake when added, OnEnable/OnDisable when it becomes (in)active, Start before its first
// Update, Update once a frame while active and enabled, OnDestroy when it goes away.
class Component : public Object {
public:
    Component() = default;
    virtual ~Component() = default;

    GameObject* Owner() const { return _owner; }
    Scene* OwnerScene() const;
    // The services of the scene this component lives in.
    Clock& GetClock() const;
    Timers& GetTimers() const;
    Routines& GetRoutines() const;
    Tweens& GetTweens() const;
    ui::EventSystem* GetEvents() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy: it gets updates and runs routines.
    bool IsActiveAndEnabled() const { return _live; }
    bool IsDestroying() const override { return _destroying; }
    bool HasStarted() const { return _started; }

    template <class T>
    T* GetComponent() const;

    // Routines run on the scene's routines and stop when this component is disabled, its object
    // deactivated, or either destroyed. Started from Awake, a routine waits and begins when
    // the component first becomes active and enabled (at once for an active object), so "start
    // X when created" works in Awake. Started at any other time while inactive, it is refused
    // with a warning and gives 0.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineId id) const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Scene;
    friend class Routines;

    GameObject* _owner = nullptr;
    bool _enabled = true;
    bool _live = false;  // OnEnable was called and OnDisable not yet
    bool _started = false;
    bool _destroying = false;
    bool _destroyed = false;  // OnDestroy ran
    bool _awaking = false;    // inside Awake: routines started now wait for OnEnable
};

}  // namespace engine
