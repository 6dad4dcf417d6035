#include <benchmark/benchmark.h>

#include "engine/Engine.h"

using namespace engine;

namespace {

struct Spinner : Component {
    void Update() override { Owner()->SetLocalRotationZ(Owner()->LocalRotationZ() + 1); }
    Routine Pulse() {
        while (true) {
            co_await WaitSeconds(0.1);
            Owner()->SetLayer(Owner()->Layer() ^ 1);
        }
    }
};

}  // namespace

// One engine step over a board-sized scene: range(0) objects, each updating, a tenth with
// a routine, a quarter with an endless tween. The frame budget at 60 fps is 16.7 ms.
static void BM_EngineStep(benchmark::State& state) {
    Clock clock;
    Timers timers;
    Routines routines{&clock};
    Tweens tweens{&clock};
    Scene scene;
    Engine engine{clock, timers, scene, routines, tweens};
    auto* root = scene.Create("root");
    for (int i = 0; i < state.range(0); ++i) {
        auto* o = scene.Create("line", root);
        auto* s = o->AddComponent<Spinner>();
        if (i % 10 == 0) s->StartRoutine(s->Pulse());
        if (i % 4 == 0) tweens.MoveLocal(o, {1, 1, 0}, 0.5).SetLoops(-1, LoopType::Yoyo);
    }
    for (int i = 0; i < 5; ++i) engine.Step(1.0 / 60);
    for (auto _ : state) engine.Step(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EngineStep)->Arg(200)->Arg(2000);
