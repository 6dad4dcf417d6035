// A frame of a scroll list three rows tall holding range(0) rows (a background and two labels
// each), as the front end runs it minus the drawing: the engine step with its layout, the draw
// list, and a tap's hit test. Rows out of view should cost nothing, so 1,000 rows should stay
// within twice the cost of 10.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutGroups.h"
#include "engine/ui/RenderCollector.h"
#include "engine/ui/ScrollList.h"
#include "tests/support/EngineRig.h"

using namespace engine;
using namespace engine::ui;

namespace {

void BM_ScrollListFrame(benchmark::State& state) {
    testsupport::EngineRig rig;
    Scene& scene = rig.scene;
    Engine& engine = rig.engine;
    EventSystem events{scene};
    events.LayoutEveryFrame = false;
    input::InputQueue queue;
    render::RenderCollector collector;
    collector.LayoutFirst = false;
    render::DrawList list;
    list.Width = 1080;
    list.Height = 1920;
    engine.SetWindowSize(1080, 1920);
    engine.Hook.Input = [&] {
        events.SetWindowSize(1080, 1920);
        events.Process(queue);
    };
    engine.Hook.Render = [&] { collector.Collect(scene, list); };
    auto* canvas = scene.Create("Canvas")->AddComponent<Canvas>();
    Ref<ScrollList> scroll;
    std::vector<Widget> rows;
    for (int64_t i = 0; i < state.range(0); ++i)
        rows.push_back(
            Box("Row")
                .Size({800, 100})
                .Image(Color::White())
                .Button()
                .Children(Box("Name").Size({500, 80}).Label("Row " + std::to_string(i), 40, Color::Black()),
                          Box("Score").Size({200, 80}).Label(std::to_string(i * 7), 40, Color::Black())));
    Build(
        canvas->Owner(),
        Box("List")
            .Size({800, 300})
            .Image(Color::Black())
            .Clip()
            .With<ScrollList>()
            .Bind(scroll)
            .Children(Box("Content")
                          .With<VerticalLayoutGroup>([](VerticalLayoutGroup& g) { g.ResizeToContent = true; })
                          .AddChildren(std::move(rows))));
    for (int i = 0; i < 5; ++i) engine.Step(1.0 / 60);
    // Half way down, so rows are cut off above and below.
    scroll->SetOffset(scroll->MaxOffset() / 2);
    engine.Step(1.0 / 60);
    int frame = 0;
    for (auto _ : state) {
        // A tap's down and up every 30 frames, so hit tests are part of the cost.
        queue.Clear();
        if (frame % 30 == 0) queue.Push(input::PointerEvent{0, input::PointerPhase::Down, {540, 960}});
        if (frame % 30 == 1) queue.Push(input::PointerEvent{0, input::PointerPhase::Up, {540, 960}});
        ++frame;
        engine.Step(1.0 / 60);
        benchmark::DoNotOptimize(list.Items().size());
    }
    state.counters["items"] = static_cast<double>(list.Items().size());
}

}  // namespace

BENCHMARK(BM_ScrollListFrame)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);
