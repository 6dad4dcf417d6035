// Component's routine methods live with the scheduler they forward to.
#include "engine/routine/Routines.h"
#include "engine/scene/Component.h"

namespace engine {

RoutineId Component::StartRoutine(Routine routine) {
    return Routines::Main().Start(this, std::move(routine));
}
void Component::StopRoutine(RoutineId id) {
    Routines::Main().Stop(id);
}
void Component::StopAllRoutines() {
    Routines::Main().StopAll(this);
}
bool Component::IsRoutineRunning(RoutineId id) const {
    return Routines::Main().IsRunning(id);
}

}  // namespace engine
