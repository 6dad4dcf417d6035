/*
 * Builds a repeatable, heavy test frame: a grid of dots, lines with heads, and two bars of sprites
 * and texts. The lines are generated once at construction, and each build clears the list and
 * emits everything again from them. Whole lines go inside the cached group, while growing lines
 * are emitted after it, so their per-frame changes stay out of the group.
 */
#include "engine/render/SampleBoard.h"

#include <algorithm>
#include <span>
#include <utility>

#include "engine/core/Random.h"

namespace engine::render {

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
    // The offsets point at the centre of the first cell, about (54.7, 434.7) with cells 29.4 wide.
    // Build places its dots by the same formula, so line points land on dot positions.
    const float cell = 1000.f / kGrid, ox = 40 + cell / 2, oy = 420 + cell / 2;
    // The attempt limit ends the loop if the grid gets too full to reach 200 lines.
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
            // Tries all four directions from a random first one, so d = 3 tests 3, 0, 1, 2. The
            // walk ends early only when no neighbour is free.
            for (int k = 0; k < 4 && !moved; ++k) {
                int nx = cells.back().first + dx[(d + k) % 4], ny = cells.back().second + dy[(d + k) % 4];
                // The bounds tests must come before the lookup, or the index could leave the grid
                // or wrap into another row.
                if (nx < 0 || ny < 0 || nx >= kGrid || ny >= kGrid || used[ny * kGrid + nx]) continue;
                used[ny * kGrid + nx] = true;
                cells.push_back({nx, ny});
                moved = 1;
            }
            if (!moved) break;
        }
        // A start with no free neighbour makes no line, but its cell stays marked, so later
        // attempts skip it.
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
    // Needs at least one point, which MakeBoard guarantees. With t at 0 this single point is the
    // whole result.
    out.assign(1, pts[0]);
    for (size_t i = 1; i < pts.size() && want > 0; ++i) {
        float seg = (pts[i] - pts[i - 1]).Length();
        float take = std::min(seg, want);
        // Whole segments give a ratio of 1 and the last one is cut. For two segments of 30 and t =
        // 0.75, want is 45: the first is taken whole, the second to 15 / 30. Neighbouring points
        // are a cell apart, so seg is not zero.
        out.push_back(pts[i - 1] + (pts[i] - pts[i - 1]) * (take / seg));
        want -= take;
    }
}

}  // namespace

SampleBoard::SampleBoard() : _lines(MakeBoard()) {}

// The group's contents depend on animated, so a caller that switches modes should also change
// version.
void SampleBoard::Build(DrawList& list, bool animated, float t, uint64_t version) {
    list.Clear();
    list.Width = 1080;
    list.Height = 1920;
    const float cell = 1000.f / kGrid;
    // The board group: grid dots and arrow heads never change; lines only when static.
    list.BeginGroup(1, version);
    ShapeCmd dot;
    dot.kind = ShapeKind::Circle;
    dot.size = {6, 6};
    dot.color = Color::Rgba8(80, 86, 110);
    for (int i = 0; i < 1100; ++i) {
        // Column and row come from the index: 35 is column 1, row 1. The 1100 dots fill 32 rows
        // and 12 cells of the next.
        dot.center = {40 + cell / 2 + (i % kGrid) * cell, 420 + cell / 2 + (i / kGrid % kGrid) * cell};
        list.Add(dot);
    }
    for (size_t i = 0; i < _lines.size(); ++i) {
        ShapeCmd head;
        head.kind = ShapeKind::Triangle;
        // Heads sit at the full line's end even while the line is still growing, which keeps them
        // constant within the group.
        head.center = _lines[i].back();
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
        // Fifteen sprites per bar, 68 apart and 80 wide, so neighbours overlap by 12.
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
void SampleBoard::AddLines(DrawList& list, float t) {
    for (size_t i = 0; i < _lines.size(); ++i) {
        // The scratch buffer is refilled for each line, so its points must be added before the
        // next pass.
        Grow(_lines[i], t, _scratch);
        PolylineCmd p;
        p.points = list.AddPoints(_scratch);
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

}  // namespace engine::render
