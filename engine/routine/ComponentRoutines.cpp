// Component's routine methods live with the scheduler they forward to.
#include "engine/routine/Routines.h"
#include "engine/scene/Component.h"

namespace engine {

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
