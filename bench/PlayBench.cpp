// The play screen on the largest board (34 x 34, about 200 lines) through the real scene, the
// collector and the software renderer at 1080 x 1920: building a level to its first frame, a
// static board, every line growing, a line flying, the frame a line leaves, and the per-tap
// queries. The frame benches run on the board alone (bars:0) and with the head bar and the
// bottom bar on screen (bars:1), where the level's countdown ticks as on a timed level.
// Figures are reported (p50/p95 ms, or time per call), not gated.
#ifdef CLEARWAY_HAVE_SDL
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Singleton.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RenderCollector.h"
#include "game/economy/GameData.h"
#include "game/hud/HeadBar.h"
#include "game/leveltool/LevelTool.h"
#include "game/play/ArrowGameManager.h"
#include "game/play/FingerManager.h"
#include "game/play/LineController.h"
#include "game/play/LineGeneratorScene.h"
#include "game/play/PlayHud.h"
#include "game/play/PlayScene.h"
#include "game/save/PrefsStore.h"
#include "game/scenes/PlayHudScene.h"
#include "game/text/StringKey.h"
#include "game/ui/NodeManager.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/Renderer.h"

namespace {
using Clock = std::chrono::steady_clock;

// A generated 34 x 34 board as a level file, the same on every run.
const std::string& LargestLevel() {
    static const std::string text = [] {
        game::LevelShape shape;
        shape.Width = shape.Height = 34;
        shape.Available.assign(34 * 34, true);
        return game::LevelFileJson(game::MakeLevel(shape, 7));
    }();
    return text;
}

double Ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// The play scene on its own engine, drawn by the software renderer into a surface.
class Rig {
public:
    explicit Rig(int64_t mode = 0) : _bars(mode >= 1), _window(mode >= 2) {
        engine::log::Logger()->set_level(spdlog::level::warn);
        game::PrefsStore::OpenInMemory();
        game::GameData::Reset();
        engine::Resources::SetRoot(CLEARWAY_SOURCE_ASSETS);
        game::StringKey::Reload();
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_Init(SDL_INIT_VIDEO);
        TTF_Init();
        _surface = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_RGB888);
        _sdl = SDL_CreateSoftwareRenderer(_surface);
        _fonts = std::make_unique<platform::sdl::FontLibrary>();
        _renderer = std::make_unique<platform::sdl::Renderer>(_sdl, *_fonts);
        _renderer->SetRetained(_window);
        engine::SingletonScene::Set(&scene);
        _collector.LayoutFirst = false;  // the step lays out just before
        events.LayoutEveryFrame = false;
        engine.Hook.Input = [this] {
            events.SetWindowSize(1080, 1920);
            events.Process(queue);
        };
        engine.Hook.Render = [this] {
            _list.Width = 1080;
            _list.Height = 1920;
            _collector.Collect(scene, _list);
            _list.ClearColor = game::kPlayBackground;
            if (_window && (_list == _shown || _renderer->ShowsSame(_list))) return;
            _renderer->Draw(_list);
            if (_window) _shown = _list;
        };
        play = game::BuildPlayScene(scene);
        if (_bars) hud = game::BuildPlayHud(scene);
        Step();
        Step();
    }
    ~Rig() {
        scene.Clear();
        game::ArrowGameManager::ResetStatics();
        game::FingerManager::ResetStatics();
        game::LineGeneratorScene::ResetStatics();
        game::PlayHud::Reset();
        game::NodeManager::Reset();
        engine::SingletonScene::Set(nullptr);
        _renderer.reset();
        _fonts.reset();
        SDL_DestroyRenderer(_sdl);
        SDL_FreeSurface(_surface);
        TTF_Quit();
        SDL_Quit();
        game::GameData::Reset();
        game::PrefsStore::Close();
    }
    void Step() { engine.Step(1.0 / 60); }
    void Build() {
        play.Manager->StopGame();
        play.Board->StartLineFromConfigText(LargestLevel());
        // With the bars, the level runs on the clock, as every level from 21 does.
        if (hud.Head) {
            hud.Head->SetTimerVisible(true);
            hud.Head->StartTime();
        }
    }
    // Seconds left on the level's countdown, -1 without the bars.
    double Countdown() const { return hud.Head ? hud.Head->RemainingTime() : -1; }
    // Frames until the lines have grown.
    void Settle() {
        for (int i = 0; i < 95; ++i) Step();
    }
    const platform::sdl::Renderer& Drawer() const { return *_renderer; }

    engine::Clock clock;
    engine::Timers timers;
    engine::Routines routines{&clock};
    engine::Tweens tweens{&clock};
    engine::Scene scene;
    engine::Engine engine{clock, timers, scene, routines, tweens};
    engine::ui::EventSystem events{scene};
    engine::input::InputQueue queue;
    game::PlayScene play;
    game::PlayHudScene hud;

private:
    bool _bars;
    bool _window;
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _sdl = nullptr;
    std::unique_ptr<platform::sdl::FontLibrary> _fonts;
    std::unique_ptr<platform::sdl::Renderer> _renderer;
    engine::render::DrawList _list;
    engine::render::DrawList _shown;
    engine::render::RenderCollector _collector;
};

void Report(benchmark::State& state, std::vector<double>& ms) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters["p50_ms"] = ms[ms.size() / 2];
    state.counters["p95_ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
    state.counters["max_ms"] = ms.back();
}

// The board built and drawn once: the frame after NextLevel's 0.1 s wait.
void BM_PlayBuildToFirstFrame(benchmark::State& state) {
    Rig rig;
    std::vector<double> ms;
    for (auto _ : state) {
        state.PauseTiming();
        rig.play.Manager->StopGame();
        rig.Step();
        state.ResumeTiming();
        const auto t0 = Clock::now();
        rig.play.Board->StartLineFromConfigText(LargestLevel());
        rig.Step();
        ms.push_back(Ms(t0, Clock::now()));
    }
    state.counters["lines"] = static_cast<double>(rig.play.Manager->AllLineCount());
    Report(state, ms);
}

// The whole level start as a player meets it: NextLevel, its short wait, the build from the level
// file and the frame that first shows the board, on the largest board with the bars, every level
// a new board (a new cached group) as in play. wait_frames are the frames of the wait, drawn too;
// bars:2 draws them as the window does, redrawing only what changed.
void BM_PlayLevelStart(benchmark::State& state) {
    // The game's resources with the 34 x 34 board as level 45's file.
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "clearway-bench-assets";
    std::filesystem::remove_all(root);
    std::filesystem::copy(CLEARWAY_SOURCE_ASSETS, root, std::filesystem::copy_options::recursive);
    std::ofstream(root / "Configs" / "Normal" / "level_45.json") << LargestLevel();
    Rig rig(state.range(0));
    engine::Resources::SetRoot(root);
    engine::Resources::ClearCache();
    game::GameData::Get().PassCount = 45;
    std::vector<double> ms, buildFrame;
    int waitFrames = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        rig.play.Manager->NextLevel();
        auto frameStart = Clock::now();
        for (int i = 0; i < 60 && rig.play.Manager->AllLineCount() == 0; ++i) {
            frameStart = Clock::now();
            rig.Step();
            ++waitFrames;
        }
        const auto t1 = Clock::now();
        ms.push_back(Ms(t0, t1));
        buildFrame.push_back(Ms(frameStart, t1));
        state.PauseTiming();
        rig.Settle();
        state.ResumeTiming();
    }
    state.counters["lines"] = static_cast<double>(rig.play.Manager->AllLineCount());
    state.counters["wait_frames"] = static_cast<double>(waitFrames) / static_cast<double>(ms.size());
    std::sort(buildFrame.begin(), buildFrame.end());
    state.counters["build_frame_p95_ms"] =
        buildFrame[std::min(buildFrame.size() - 1, buildFrame.size() * 95 / 100)];
    Report(state, ms);
    engine::Resources::SetRoot(CLEARWAY_SOURCE_ASSETS);
    engine::Resources::ClearCache();
    std::filesystem::remove_all(root);
}

void BM_PlayFrameStatic(benchmark::State& state) {
    Rig rig(state.range(0));
    rig.Build();
    rig.Settle();
    std::vector<double> ms;
    const auto drawn = rig.Drawer().GetStats().groupsDrawn;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        rig.Step();
        ms.push_back(Ms(t0, Clock::now()));
    }
    // Should stay 0: a still board is drawn from its cached picture.
    state.counters["board_redraws"] = static_cast<double>(rig.Drawer().GetStats().groupsDrawn - drawn);
    Report(state, ms);
}

void BM_PlayFrameGrowing(benchmark::State& state) {
    Rig rig(state.range(0));
    std::vector<double> ms;
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 85 == 0) {
            state.PauseTiming();
            rig.Build();
            rig.Step();  // the build frame is measured on its own
            state.ResumeTiming();
        }
        const auto t0 = Clock::now();
        rig.Step();
        ms.push_back(Ms(t0, Clock::now()));
    }
    Report(state, ms);
}

// A tap every 20 frames: the tap's frame (the line leaves the cached board, which is redrawn)
// and the frames of the flight are kept apart.
void RunFlights(benchmark::State& state, bool leaveFrames) {
    Rig rig(state.range(0));
    rig.Build();
    rig.Settle();
    const double countdownAtStart = rig.Countdown();
    std::vector<double> ms;
    int frame = 0, taps = 0;
    for (auto _ : state) {
        const bool tap = frame++ % 20 == 0;
        if (tap) {
            const int id = rig.play.Manager->FindOneLineCanGo();
            ++taps;
            if (id < 0) {
                state.PauseTiming();
                rig.Build();
                rig.Settle();
                state.ResumeTiming();
                continue;
            }
            const auto t0 = Clock::now();
            rig.play.Manager->GetLine(id)->HandleClick();
            rig.Step();
            if (leaveFrames) ms.push_back(Ms(t0, Clock::now()));
        } else {
            const auto t0 = Clock::now();
            rig.Step();
            if (!leaveFrames) ms.push_back(Ms(t0, Clock::now()));
        }
    }
    state.counters["taps"] = taps;
    // How far the countdown ran meanwhile (0 without the bars).
    if (countdownAtStart >= 0) state.counters["countdown_ticked_s"] = countdownAtStart - rig.Countdown();
    Report(state, ms);
}
void BM_PlayFrameLineFlying(benchmark::State& state) {
    RunFlights(state, false);
}
void BM_PlayFrameLineLeaves(benchmark::State& state) {
    RunFlights(state, true);
}

void BM_PlayHitTest(benchmark::State& state) {
    Rig rig;
    rig.Build();
    rig.Settle();
    const float r = rig.play.Board->ScaleSize() * 0.5f * 1.4f;
    engine::Random random(3);
    std::vector<engine::Vec2> taps;
    for (int i = 0; i < 256; ++i)
        taps.push_back(rig.play.GridPointPrent->TransformPoint(
            {random.Range(0.0f, 33.0f) * rig.play.Board->ScaleSize(),
             random.Range(0.0f, 33.0f) * rig.play.Board->ScaleSize()}));
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(rig.play.Board->GetLineIdAtWorldPosition(taps[i++ % taps.size()], r));
}

void BM_PlayCanGo(benchmark::State& state) {
    Rig rig;
    rig.Build();
    const game::LineGenerator& board = rig.play.Board->Board();
    std::vector<int> ids;
    for (const auto& [id, cells] : board.Lines()) ids.push_back(id);
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(board.CanGo(ids[i++ % ids.size()]));
}

}  // namespace

BENCHMARK(BM_PlayBuildToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_PlayLevelStart)->ArgName("bars")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(40);
// Each frame bench on the board alone, with both bars, and with both bars drawn as the window does.
void FrameArgs(benchmark::internal::Benchmark* b) {
    b->ArgName("bars")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(1.0);
}
BENCHMARK(BM_PlayFrameStatic)->Apply(FrameArgs);
BENCHMARK(BM_PlayFrameGrowing)->Apply(FrameArgs);
BENCHMARK(BM_PlayFrameLineFlying)->Apply(FrameArgs);
BENCHMARK(BM_PlayFrameLineLeaves)->Apply(FrameArgs);
BENCHMARK(BM_PlayHitTest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayCanGo)->Unit(benchmark::kMicrosecond);
#endif
