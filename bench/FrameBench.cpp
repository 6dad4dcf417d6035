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

#include "engine/core/Random.h"
#include "engine/render/DrawList.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/Renderer.h"

using namespace engine;
using namespace engine::render;

namespace {

constexpr int kGrid = 34;
constexpr ColorKey kRainbow[] = {
    {{1, 0, 0, 1}, 0},     {{1, 0.5f, 0, 1}, 0.14f}, {{1, 0.92f, 0.02f, 1}, 0.28f}, {{0, 1, 0, 1}, 0.42f},
    {{0, 1, 1, 1}, 0.57f}, {{0, 0, 1, 1}, 0.71f},    {{0.5f, 0, 1, 1}, 0.85f},      {{1, 0, 1, 1}, 1}};
constexpr AlphaKey kOpaque[] = {{1, 0}, {1, 1}};

// About 200 lines of 2 to 26 cells as self-avoiding walks on a 34 x 34 grid, seeded.
std::vector<std::vector<Vec2>> MakeBoard() {
    Random rng(20240611);
    std::vector<bool> used(kGrid * kGrid, false);
    std::vector<std::vector<Vec2>> lines;
    const float cell = 1000.f / kGrid, ox = 40 + cell / 2, oy = 420 + cell / 2;
    for (int attempt = 0; attempt < 20000 && lines.size() < 200; ++attempt) {
        int x = rng.Range(0, kGrid), y = rng.Range(0, kGrid);
        if (used[y * kGrid + x]) continue;
        // Mostly short lines, a few long ones: about 5 cells on average, as on the largest boards.
        int want = rng.Range(0, 10) == 0 ? rng.Range(8, 27) : rng.Range(2, 6);
        std::vector<std::pair<int, int>> cells{{x, y}};
        used[y * kGrid + x] = true;
        while (static_cast<int>(cells.size()) < want) {
            static const int dx[] = {1, -1, 0, 0}, dy[] = {0, 0, 1, -1};
            int d = rng.Range(0, 4), moved = 0;
            for (int k = 0; k < 4 && !moved; ++k) {
                int nx = cells.back().first + dx[(d + k) % 4], ny = cells.back().second + dy[(d + k) % 4];
                if (nx < 0 || ny < 0 || nx >= kGrid || ny >= kGrid || used[ny * kGrid + nx]) continue;
                used[ny * kGrid + nx] = true;
                cells.push_back({nx, ny});
                moved = 1;
            }
            if (!moved) break;
        }
        if (cells.size() < 2) continue;
        std::vector<Vec2> pts;
        for (auto [cx, cy] : cells) pts.push_back({ox + cx * cell, oy + cy * cell});
        lines.push_back(std::move(pts));
    }
    return lines;
}

// The first fraction t of a line, measured along its length.
void Grow(const std::vector<Vec2>& pts, float t, std::vector<Vec2>& out) {
    float total = 0;
    for (size_t i = 1; i < pts.size(); ++i) total += (pts[i] - pts[i - 1]).Length();
    float want = total * std::clamp(t, 0.f, 1.f);
    out.assign(1, pts[0]);
    for (size_t i = 1; i < pts.size() && want > 0; ++i) {
        float seg = (pts[i] - pts[i - 1]).Length();
        float take = std::min(seg, want);
        out.push_back(pts[i - 1] + (pts[i] - pts[i - 1]) * (take / seg));
        want -= take;
    }
}

struct Scene {
    std::vector<std::vector<Vec2>> lines = MakeBoard();
    std::vector<Vec2> scratch;

    uint64_t boardVersion = 1;

    void Build(DrawList& list, bool animated, float t) {
        list.Clear();
        list.Width = 1080;
        list.Height = 1920;
        const float cell = 1000.f / kGrid;
        // The board group: grid dots and arrow heads never change; lines only when static.
        list.BeginGroup(1, boardVersion);
        ShapeCmd dot;
        dot.kind = ShapeKind::Circle;
        dot.size = {6, 6};
        dot.color = Color::Rgba8(80, 86, 110);
        for (int i = 0; i < 1100; ++i) {
            dot.center = {40 + cell / 2 + (i % kGrid) * cell, 420 + cell / 2 + (i / kGrid % kGrid) * cell};
            list.Add(dot);
        }
        for (size_t i = 0; i < lines.size(); ++i) {
            ShapeCmd head;
            head.kind = ShapeKind::Triangle;
            head.center = lines[i].back();
            head.size = {20, 18};
            head.rotation = static_cast<float>((i % 4) * 90);
            head.color = Color::Rgba8(230, 230, 240);
            list.Add(head);
        }
        if (!animated) AddLines(list, 1.f);
        list.EndGroup();
        if (animated) AddLines(list, t);
        // The two bars: about 30 images and 10 texts.
        SpriteCmd s;
        s.sprite = list.AddString("Sprites/Default");
        s.size = {80, 80};
        for (int i = 0; i < 30; ++i) {
            s.center = {60.f + (i % 15) * 68, i < 15 ? 150.f : 1800.f};
            s.color = Color::Rgba8(255, 200, 80);
            list.Add(s);
        }
        for (int i = 0; i < 10; ++i) {
            TextRun run{list.AddText(i % 2 ? "Level 1234" : "$ 12,345.67"), Color::White(), i % 3 == 0};
            TextCmd text;
            text.runs = list.AddRuns(std::span(&run, 1));
            text.box = {40.f + (i % 5) * 200, i < 5 ? 60.f : 1700.f, 200, 60};
            text.fontSize = 40;
            list.Add(text);
        }
    }
    void AddLines(DrawList& list, float t) {
        for (size_t i = 0; i < lines.size(); ++i) {
            Grow(lines[i], t, scratch);
            PolylineCmd p;
            p.points = list.AddPoints(scratch);
            p.startWidth = p.endWidth = 14;
            p.startColor = p.endColor = Color::Rgba8(90, 160, 255);
            if (i % 40 == 0) {  // a few rainbow lines
                p.colorKeys = list.AddColorKeys(kRainbow);
                p.alphaKeys = list.AddAlphaKeys(kOpaque);
            }
            p.cornerVertices = p.capVertices = 4;
            list.Add(p);
        }
    }
};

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
        Scene scene;
        DrawList list;
        std::vector<double> ms;
        int frame = 0;
        for (auto _ : state) {
            auto start = std::chrono::steady_clock::now();
            float t = static_cast<float>(frame % 90) / 90.f;  // 1.5 s at 60 fps
            if (mode == Mode::BoardChanging) ++scene.boardVersion;
            scene.Build(list, animated, t);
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
            scene.Build(list, animated, 0.5f);
            renderer.Draw(list);
            const char* name = mode == Mode::Growing  ? "/growing.bmp"
                               : mode == Mode::Static ? "/static.bmp"
                                                      : "/changing.bmp";
            std::string file = std::string(dir) + name;
            SDL_SaveBMP(surface, file.c_str());
        }
        state.counters["lines"] = static_cast<double>(scene.lines.size());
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
