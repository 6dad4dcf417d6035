// Component's and Scene's routine methods live with the scheduler they forward to.
#include <memory>

#include "engine/routine/Routines.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

namespace engine {

// A scheduler supplied through the services wins. Otherwise the scene makes its own on first use,
// driven by its own clock, and keeps it.
Routines& Scene::GetRoutines() const {
    if (_services.Routine) return *_services.Routine;
    if (!_ownRoutines) {
        auto own = std::make_shared<Routines>(&GetClock());
        // Taken before the move, which leaves own empty. The hook and _ownRoutines point to the
        // same scheduler.
        _ownHook = own.get();
        _ownRoutines = std::move(own);
    }
    return *static_cast<Routines*>(_ownRoutines.get());
}

RoutineId Component::StartRoutine(Routine routine) {
    return GetRoutines().Start(this, std::move(routine));
}
void Component::StopRoutine(RoutineId id) {
    GetRoutines().Stop(id);
}
void Component::StopAllRoutines() {
    GetRoutines().StopAll(this);
}
bool Component::IsRoutineRunning(RoutineId id) const {
    return GetRoutines().IsRunning(id);
}

}  // namespace engine
