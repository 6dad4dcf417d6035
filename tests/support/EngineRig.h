#pragma once
#include "engine/Engine.h"

namespace testsupport {

// A fixture's own engine: clock, timers, routines and tweens that no other test sees, and a
// scene wired to them. The scene is declared last so it goes first, while its services live.
struct EngineRig {
    engine::Clock clock;
    engine::Timers timers;
    engine::Routines routines{&clock};
    engine::Tweens tweens{&clock};
    engine::Scene scene;
    engine::Engine engine{clock, timers, scene, routines, tweens};
};

}  // namespace testsupport
