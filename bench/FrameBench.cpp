// Frame cost of the largest board on the software renderer at 1080 x 1920: a static scene (the
// board cached as a group) and every line growing from its tail over 1.5 s (lines rebuilt each frame).
#ifdef CLEARWAY_HAVE_SDL
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/SampleBoard.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/Renderer.h"

using namespace engine;
using namespace engine::render;

namespace {

enum class Mode { Static, Growing, BoardChanging };

void RunFrames(benchmark::State& state, Mode mode) {
    const bool animated = mode == Mode::Growing;
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_Init(SDL_INIT_VIDEO);
    TTF_Init();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    {
        platform::sdl::FontLibrary fonts;
        platform::sdl::Renderer renderer(sdl, fonts);
        SampleBoard board;
        uint64_t version = 1;
        DrawList list;
        std::vector<double> ms;
        int frame = 0;
        for (auto _ : state) {
            auto start = std::chrono::steady_clock::now();
            float t = static_cast<float>(frame % 90) / 90.f;  // 1.5 s at 60 fps
            if (mode == Mode::BoardChanging) ++version;
            board.Build(list, animated, t, version);
            renderer.Draw(list);
            ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            ++frame;
        }
        if (ms.size() > 1) ms.erase(ms.begin());  // the first frame fills the caches
        std::sort(ms.begin(), ms.end());
        if (!ms.empty()) {
            state.counters["p50_ms"] = ms[ms.size() / 2];
            state.counters["p95_ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
        }
        state.counters["triangles"] = static_cast<double>(renderer.GetStats().triangles);
        // CLEARWAY_BENCH_SHOTS=DIR saves the frame (halfway through growing) as a BMP, to look at.
        if (const char* dir = std::getenv("CLEARWAY_BENCH_SHOTS")) {
            board.Build(list, animated, 0.5f, version);
            renderer.Draw(list);
            const char* name = mode == Mode::Growing  ? "/growing.bmp"
                               : mode == Mode::Static ? "/static.bmp"
                                                      : "/changing.bmp";
            std::string file = std::string(dir) + name;
            SDL_SaveBMP(surface, file.c_str());
        }
        state.counters["lines"] = static_cast<double>(board.LineCount());
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
    TTF_Quit();
    SDL_Quit();
}

void BM_FrameStaticBoard(benchmark::State& state) {
    RunFrames(state, Mode::Static);
}
void BM_FrameGrowingLines(benchmark::State& state) {
    RunFrames(state, Mode::Growing);
}
// The board redrawn into its cache every frame, as on the frame a line leaves it.
void BM_FrameBoardChanged(benchmark::State& state) {
    RunFrames(state, Mode::BoardChanging);
}

}  // namespace

BENCHMARK(BM_FrameStaticBoard)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_FrameGrowingLines)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_FrameBoardChanged)->Unit(benchmark::kMillisecond)->MinTime(2.0);
#endif
