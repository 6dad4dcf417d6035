#include "platform/sdl/Geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::sdl {

using engine::Color;
using engine::Vec2;
using engine::render::ShapeCmd;
using engine::render::ShapeKind;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kFeather = 1.0f;  // width of the antialiasing ramp in pixels

float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
Vec2 Normalized(Vec2 v) {
    float l = v.Length();
    return l > 0 ? v * (1.f / l) : Vec2{};
}
Vec2 Perp(Vec2 v) {
    return {-v.y, v.x};
}

void Push(Mesh& m, Vec2 p, SDL_Color c, Vec2 uv = {}) {
    m.vertices.push_back(SDL_Vertex{{p.x, p.y}, c, {uv.x, uv.y}});
}
void Tri(Mesh& m, int a, int b, int c) {
    m.indices.push_back(a);
    m.indices.push_back(b);
    m.indices.push_back(c);
}

// Fills a convex polygon (vertex ids in order around it) with triangles that zig-zag between its
// two sides from the topmost vertex down. The software rasterizer pays for every pixel of a
// triangle's bounding box, so a fan's long spokes cost several times the shape's area; these
// thin bands cost about twice it. Two passes, so no two triangles in a row make an axis-aligned
// rectangle (see ShapePainter::Fringe).
void FillConvex(Mesh& m, const std::vector<int>& ids) {
    const int n = static_cast<int>(ids.size());
    if (n < 3) return;
    int top = 0;
    for (int k = 1; k < n; ++k)
        if (m.vertices[ids[k]].position.y < m.vertices[ids[top]].position.y) top = k;
    thread_local std::vector<int> tris;
    tris.clear();
    int a = top, b = (top + n - 1) % n;
    tris.insert(tris.end(), {ids[a], ids[(a + 1) % n], ids[b]});
    a = (a + 1) % n;
    for (bool down = true;; down = !down) {
        if (down) {
            int next = (b + n - 1) % n;
            if (next == a) break;
            tris.insert(tris.end(), {ids[a], ids[b], ids[next]});
            b = next;
        } else {
            int next = (a + 1) % n;
            if (next == b) break;
            tris.insert(tris.end(), {ids[a], ids[next], ids[b]});
            a = next;
        }
    }
    for (int pass = 0; pass < 2; ++pass)
        for (size_t t = static_cast<size_t>(pass) * 3; t + 2 < tris.size(); t += 6)
            Tri(m, tris[t], tris[t + 1], tris[t + 2]);
}
void Quad(Mesh& m, int base) {  // vertices base..base+3 as (a-, a+, b-, b+)
    Tri(m, base, base + 1, base + 2);
    Tri(m, base + 2, base + 1, base + 3);
}

// Puts the second triangle of every quad after all the first ones. The software renderer turns
// adjacent triangle pairs forming an axis-aligned rectangle into separate scaled copies, which
// cost far more than the triangles and round their edges off, leaving seams.
void UnpairQuads(Mesh& m, size_t firstIndex) {
    thread_local std::vector<int> second;
    second.clear();
    size_t w = firstIndex;
    for (size_t i = firstIndex; i + 6 <= m.indices.size(); i += 6) {
        for (int k = 0; k < 3; ++k) m.indices[w++] = m.indices[i + k];
        for (int k = 3; k < 6; ++k) second.push_back(m.indices[i + k]);
    }
    m.indices.resize(w);
    m.indices.insert(m.indices.end(), second.begin(), second.end());
}

// A disc drawn as one textured square.
void Disc(Mesh& m, Vec2 p, float halfExtent, SDL_Color c) {
    int base = static_cast<int>(m.vertices.size());
    Push(m, {p.x - halfExtent, p.y - halfExtent}, c, {0, 0});
    Push(m, {p.x + halfExtent, p.y - halfExtent}, c, {1, 0});
    Push(m, {p.x - halfExtent, p.y + halfExtent}, c, {0, 1});
    Push(m, {p.x + halfExtent, p.y + halfExtent}, c, {1, 1});
    Quad(m, base);
}

}  // namespace

SDL_Color ToSdl(Color c) {
    auto b = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

int DiscTextureSize(float diameter) {
    return 2 * static_cast<int>(std::ceil(std::max(diameter, 1.f) * 0.5f + kFeather + 0.5f));
}

float DiscCoverage(float d, float r) {
    return std::clamp((r - d) / kFeather + 0.5f, 0.f, 1.f);
}

Color PolylineColor(const PolylineInput& in, float t) {
    if (in.colorKeys.empty()) {
        Color c = engine::Lerp(in.startColor, in.endColor, t);
        if (!in.alphaKeys.empty()) c.a = engine::render::EvaluateGradient({}, in.alphaKeys, t).a;
        return c;
    }
    return engine::render::EvaluateGradient(in.colorKeys, in.alphaKeys, t);
}

void TessellatePolyline(const PolylineInput& in, float brushDiameter, Mesh& out) {
    size_t firstIndex = out.indices.size();
    // Drop zero-length segments; they have no direction and would give NaN normals.
    thread_local std::vector<Vec2> pts;
    pts.clear();
    for (Vec2 p : in.points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        if (pts.empty() || (p - pts.back()).Length() > 1e-3f) pts.push_back(p);
    }
    if (in.loop && pts.size() > 2 && (pts.back() - pts.front()).Length() <= 1e-3f) pts.pop_back();
    if (in.loop && pts.size() > 2) pts.push_back(pts.front());

    float brush = std::max(brushDiameter, 1.f);
    float texHalf = DiscTextureSize(brush) * 0.5f;  // quad half-extent per unit of width / brush
    auto halfExtent = [&](float width) { return texHalf * std::max(width, 0.f) / brush; };
    auto widthAt = [&](float t) { return in.startWidth + (in.endWidth - in.startWidth) * t; };

    if (pts.size() < 2) {
        if (pts.size() == 1 && in.capVertices > 0)
            Disc(out, pts[0], halfExtent(in.startWidth), ToSdl(PolylineColor(in, 0)));
        return;
    }

    thread_local std::vector<float> cum;
    cum.assign(pts.size(), 0.f);
    for (size_t i = 1; i < pts.size(); ++i) cum[i] = cum[i - 1] + (pts[i] - pts[i - 1]).Length();
    const float total = cum.back();

    // Where the colour changes slope: pieces end there so the linear blend between vertices is exact.
    thread_local std::vector<float> keyTimes;
    keyTimes.clear();
    for (const auto& k : in.colorKeys) keyTimes.push_back(k.time);
    for (const auto& k : in.alphaKeys) keyTimes.push_back(k.time);
    std::sort(keyTimes.begin(), keyTimes.end());

    const float row = 0.5f / static_cast<float>(DiscTextureSize(brush));
    const size_t segments = pts.size() - 1;
    auto turnTan = [&](size_t joint) {  // tan of half the turn at an interior joint
        Vec2 a = Normalized(pts[joint] - pts[joint - 1]);
        Vec2 b = Normalized(pts[joint + 1] - pts[joint]);
        float cosTurn = std::clamp(Dot(a, b), -1.f, 1.f);
        float half = std::acos(cosTurn) * 0.5f;
        return std::tan(std::min(half, kPi * 0.25f));  // a mitre never reaches past a square corner
    };
    auto jointIndex = [&](size_t i) -> long {  // index of an interior joint, with the loop's seam
        if (i > 0 && i < pts.size() - 1) return static_cast<long>(i);
        return -1;
    };

    for (size_t s = 0; s < segments; ++s) {
        Vec2 a = pts[s], b = pts[s + 1];
        Vec2 dir = Normalized(b - a);
        Vec2 n = Perp(dir);
        float segLen = cum[s + 1] - cum[s];
        // Mitred joins: stretch both neighbours so their outer edges meet.
        float extA = 0, extB = 0;
        if (in.cornerVertices == 0) {
            long ja = jointIndex(s), jb = jointIndex(s + 1);
            if (ja >= 0)
                extA = 0.5f * widthAt(cum[s] / total) * turnTan(ja);
            else if (in.loop && s == 0)
                extA = 0.5f * widthAt(0) * 1.f;
            if (jb >= 0)
                extB = 0.5f * widthAt(cum[s + 1] / total) * turnTan(jb);
            else if (in.loop && s + 1 == segments)
                extB = 0.5f * widthAt(1) * 1.f;
        }
        // Cut points along this segment: its ends plus any gradient key inside it.
        float t0 = total > 0 ? cum[s] / total : 0, t1 = total > 0 ? cum[s + 1] / total : 1;
        float prevT = t0;
        Vec2 prevP = a - dir * extA;
        float prevTex = 0.5f - row;
        auto emitTo = [&](float t, Vec2 p) {
            int base = static_cast<int>(out.vertices.size());
            SDL_Color ca = ToSdl(PolylineColor(in, prevT)), cb = ToSdl(PolylineColor(in, t));
            float ha = halfExtent(widthAt(prevT)), hb = halfExtent(widthAt(t));
            float nextTex = prevTex == 0.5f - row ? 0.5f + row : 0.5f - row;
            Push(out, prevP - n * ha, ca, {0, prevTex});
            Push(out, prevP + n * ha, ca, {1, prevTex});
            Push(out, p - n * hb, cb, {0, nextTex});
            Push(out, p + n * hb, cb, {1, nextTex});
            Quad(out, base);
            prevT = t;
            prevP = p;
            prevTex = nextTex;
        };
        for (float k : keyTimes) {
            if (k > t0 && k < t1 && segLen > 0) emitTo(k, a + dir * ((k - t0) * total));
        }
        emitTo(t1, b + dir * extB);
    }

    if (in.cornerVertices > 0) {
        // Round joins only where the line turns: a disc on a straight run would show as a bead.
        auto joinAt = [&](size_t i, Vec2 d0, Vec2 d1) {
            if (Dot(Normalized(d0), Normalized(d1)) > 0.9998f) return;
            float t = cum[i] / total;
            Disc(out, pts[i], halfExtent(widthAt(t)), ToSdl(PolylineColor(in, t)));
        };
        for (size_t i = 1; i + 1 < pts.size(); ++i) joinAt(i, pts[i] - pts[i - 1], pts[i + 1] - pts[i]);
        if (in.loop) joinAt(0, pts[1] - pts[0], pts[pts.size() - 1] - pts[pts.size() - 2]);
    }
    if (in.capVertices > 0 && !in.loop) {
        Disc(out, pts.front(), halfExtent(widthAt(0)), ToSdl(PolylineColor(in, 0)));
        Disc(out, pts.back(), halfExtent(widthAt(1)), ToSdl(PolylineColor(in, 1)));
    }
    UnpairQuads(out, firstIndex);
}

namespace {

constexpr float kCoordLimit = 1 << 20;  // far off screen, still safe to turn into int

// Pixels along one axis covered by [a, b): a partly covered first pixel, whole pixels, a partly
// covered last pixel.
struct Band {
    int begin, end;
    float coverage;
};
int CoverageBands(float a, float b, Band out[3]) {
    int ia = static_cast<int>(std::floor(a)), ib = static_cast<int>(std::floor(b));
    if (ia == ib) {
        out[0] = {ia, ia + 1, b - a};
        return 1;
    }
    int n = 0;
    int whole = ia + 1;
    if (a == static_cast<float>(ia))
        whole = ia;
    else
        out[n++] = {ia, ia + 1, static_cast<float>(ia + 1) - a};
    if (ib > whole) out[n++] = {whole, ib, 1.f};
    if (b > static_cast<float>(ib)) out[n++] = {ib, ib + 1, b - static_cast<float>(ib)};
    return n;
}

}  // namespace

void AddCoverageSpans(float x0, float y0, float x1, float y1, std::vector<AxisLine::Span>& out) {
    x0 = std::clamp(x0, -kCoordLimit, kCoordLimit), x1 = std::clamp(x1, -kCoordLimit, kCoordLimit);
    y0 = std::clamp(y0, -kCoordLimit, kCoordLimit), y1 = std::clamp(y1, -kCoordLimit, kCoordLimit);
    if (x1 <= x0 || y1 <= y0) return;
    Band bx[3], by[3];
    int nx = CoverageBands(x0, x1, bx), ny = CoverageBands(y0, y1, by);
    for (int j = 0; j < ny; ++j) {
        for (int i = 0; i < nx; ++i) {
            float c = bx[i].coverage * by[j].coverage;
            if (c < 0.5f / 255.f) continue;
            SDL_Rect rect{bx[i].begin, by[j].begin, bx[i].end - bx[i].begin, by[j].end - by[j].begin};
            out.push_back({rect, std::min(c, 1.f)});
        }
    }
}

float DiscAlphaOverArms(float x, float y, float diameter, uint8_t arms, float alpha) {
    float r = diameter * 0.5f;
    float dx = x + 0.5f, dy = y + 0.5f;
    float disc = DiscCoverage(std::sqrt(dx * dx + dy * dy), r) * alpha;
    auto overlap = [](float a0, float a1, float b0, float b1) {
        return std::max(0.f, std::min(a1, b1) - std::max(a0, b0));
    };
    constexpr float kFar = 1e9f;
    float across = 0;  // the arms drawn first, composed the way blending composes them
    auto add = [&](uint8_t bit, float cx, float cy) {
        if (arms & bit) across = 1 - (1 - across) * (1 - cx * cy * alpha);
    };
    add(AxisLine::kRight, overlap(x, x + 1, 0, kFar), overlap(y, y + 1, -r, r));
    add(AxisLine::kLeft, overlap(x, x + 1, -kFar, 0), overlap(y, y + 1, -r, r));
    add(AxisLine::kDown, overlap(x, x + 1, -r, r), overlap(y, y + 1, 0, kFar));
    add(AxisLine::kUp, overlap(x, x + 1, -r, r), overlap(y, y + 1, -kFar, 0));
    if (across >= 1 - 1e-6f) return 0;
    return std::max(disc - across, 0.f) / (1 - across);
}

bool PlanAxisLine(const PolylineInput& in, AxisLine& out) {
    if (in.loop || in.startWidth != in.endWidth || !(in.startWidth > 0)) return false;
    const bool uniform = in.colorKeys.empty() && in.alphaKeys.empty() && in.startColor == in.endColor;
    // The corners of the line with zero-length and straight-through points dropped: a straight run
    // must be one rectangle, since two meeting at a fractional pixel would leave a faint seam.
    thread_local std::vector<Vec2> pts;
    pts.clear();
    for (Vec2 p : in.points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        if (!pts.empty() && (p - pts.back()).Length() <= 1e-3f) continue;
        if (pts.size() >= 2) {
            Vec2 a = pts[pts.size() - 1] - pts[pts.size() - 2], b = p - pts.back();
            bool sameAxis = (a.x == 0 && b.x == 0) || (a.y == 0 && b.y == 0);
            if (sameAxis && Dot(a, b) > 0) {
                pts.back() = p;
                continue;
            }
        }
        pts.push_back(p);
    }
    for (size_t i = 1; i < pts.size(); ++i)
        if (pts[i].x != pts[i - 1].x && pts[i].y != pts[i - 1].y) return false;

    out.Clear();
    const float w = in.startWidth, h = w * 0.5f;
    out.width = w;
    out.uniform = uniform;
    if (pts.size() < 2) {
        if (pts.size() == 1 && in.capVertices > 0) out.discs.push_back({pts[0], 0, PolylineColor(in, 0)});
        return true;
    }
    thread_local std::vector<float> cum, keyTimes;
    cum.assign(pts.size(), 0.f);
    for (size_t i = 1; i < pts.size(); ++i) cum[i] = cum[i - 1] + (pts[i] - pts[i - 1]).Length();
    const float total = cum.back();
    keyTimes.clear();
    for (const auto& k : in.colorKeys) keyTimes.push_back(k.time);
    for (const auto& k : in.alphaKeys) keyTimes.push_back(k.time);
    std::sort(keyTimes.begin(), keyTimes.end());

    for (size_t s = 0; s + 1 < pts.size(); ++s) {
        Vec2 a = pts[s], b = pts[s + 1];
        Vec2 dir = Normalized(b - a);
        if (in.cornerVertices == 0) {
            // A mitred corner on the axes is a square: the segment before it covers it whole, and
            // the one after starts past it, at the pixel edge inside the square, so no partly
            // covered pixel gets blended twice and no seam opens where they meet.
            if (s + 2 < pts.size()) b = b + dir * h;
            if (s > 0) {
                Vec2 start = a + dir * h;
                if (dir.x > 0) start.x = std::max(a.x, std::floor(start.x));
                if (dir.x < 0) start.x = std::min(a.x, std::ceil(start.x));
                if (dir.y > 0) start.y = std::max(a.y, std::floor(start.y));
                if (dir.y < 0) start.y = std::min(a.y, std::ceil(start.y));
                if (Dot(b - start, dir) <= 0) continue;  // shorter than the corner square
                a = start;
            }
        }
        if (uniform) {
            float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
            float y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
            if (dir.x == 0)
                x0 -= h, x1 += h;
            else
                y0 -= h, y1 += h;
            AddCoverageSpans(x0, y0, x1, y1, out.spans);
            continue;
        }
        // A gradient: pieces cut at the keys inside the segment so the blend between vertices is
        // exact, each as whole-pixel bands across it (exact edge coverage, as above). Along the
        // segment the pieces meet as triangles do, each pixel drawn once, so no seam shows.
        const bool alongX = dir.x != 0;
        const float across = std::clamp(alongX ? pts[s].y : pts[s].x, -kCoordLimit, kCoordLimit);
        Band bands[3];
        int nb = CoverageBands(across - h, across + h, bands);
        float t0 = total > 0 ? cum[s] / total : 0, t1 = total > 0 ? cum[s + 1] / total : 1;
        auto along = [&](Vec2 p) { return std::clamp(alongX ? p.x : p.y, -kCoordLimit, kCoordLimit); };
        auto emit = [&](float from, float to, float tFrom, float tTo) {
            Color ca = PolylineColor(in, tFrom), cb = PolylineColor(in, tTo);
            for (int k = 0; k < nb; ++k) {
                Color da = ca, db = cb;
                da.a *= bands[k].coverage;
                db.a *= bands[k].coverage;
                SDL_Color sa = ToSdl(da), sb = ToSdl(db);
                auto v = [&](float u, float x, SDL_Color c) {
                    Push(out.gradient, alongX ? Vec2{u, x} : Vec2{x, u}, c);
                };
                int base = static_cast<int>(out.gradient.vertices.size());
                float lo = static_cast<float>(bands[k].begin), hi = static_cast<float>(bands[k].end);
                v(from, lo, sa), v(from, hi, sa), v(to, lo, sb), v(to, hi, sb);
                Quad(out.gradient, base);
            }
        };
        const size_t segmentIndex = out.gradient.indices.size();
        float prevU = along(a), prevT = t0;
        for (float k : keyTimes) {
            if (k <= t0 || k >= t1) continue;
            float u = along(pts[s] + dir * ((k - t0) * total));
            emit(prevU, u, prevT, k);
            prevU = u, prevT = k;
        }
        emit(prevU, along(b), prevT, t1);
        // Keeps the software renderer from turning one-colour pieces into rounded-off rectangles;
        // per segment, so where two overlap at a turn the later one is cleanly on top.
        UnpairQuads(out.gradient, segmentIndex);
    }
    // Only an arm reaching past the disc's edge is assumed under all of it.
    auto arm = [&](Vec2 from, Vec2 to) -> uint8_t {
        if ((to - from).Length() < h + 1.5f) return 0;
        if (to.x > from.x) return AxisLine::kRight;
        if (to.x < from.x) return AxisLine::kLeft;
        return to.y > from.y ? AxisLine::kDown : AxisLine::kUp;
    };
    if (in.cornerVertices > 0)
        for (size_t i = 1; i + 1 < pts.size(); ++i)
            out.discs.push_back({pts[i],
                                 static_cast<uint8_t>(arm(pts[i], pts[i - 1]) | arm(pts[i], pts[i + 1])),
                                 PolylineColor(in, total > 0 ? cum[i] / total : 0)});
    if (in.capVertices > 0) {
        out.discs.push_back({pts.front(), arm(pts[0], pts[1]), PolylineColor(in, 0)});
        out.discs.push_back({pts.back(), arm(pts.back(), pts[pts.size() - 2]), PolylineColor(in, 1)});
    }
    return true;
}

namespace {

Vec2 Rotate(Vec2 p, float degrees) {
    // Counter-clockwise on screen, where y points down.
    float r = degrees * kPi / 180.f;
    float c = std::cos(r), s = std::sin(r);
    return {p.x * c + p.y * s, -p.x * s + p.y * c};
}

int CircleSegments(float radius) {
    return std::clamp(static_cast<int>(radius * 0.9f), 12, 96);
}

// Outline of a shape in local coordinates (centre at 0, y down), clockwise on screen.
// detail: the radius that sets how many points curves get, so an inner outline matches the outer one.
void Outline(ShapeKind kind, Vec2 size, float corner, int points, float innerRatio, float detail,
             std::vector<Vec2>& out) {
    out.clear();
    float hw = std::max(size.x, 0.f) * 0.5f, hh = std::max(size.y, 0.f) * 0.5f;
    switch (kind) {
        case ShapeKind::Rect:
            out = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
            break;
        case ShapeKind::RoundedRect: {
            float r = std::clamp(corner, 0.f, std::min(hw, hh));
            if (detail < 0.5f) {
                out = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
                break;
            }
            int steps = std::clamp(static_cast<int>(detail * 0.5f), 2, 16);
            Vec2 centres[4] = {{hw - r, -hh + r}, {hw - r, hh - r}, {-hw + r, hh - r}, {-hw + r, -hh + r}};
            for (int c = 0; c < 4; ++c) {
                float a0 = -kPi * 0.5f + c * kPi * 0.5f;
                for (int i = 0; i <= steps; ++i) {
                    float a = a0 + (kPi * 0.5f) * i / steps;
                    out.push_back(centres[c] + Vec2{std::cos(a) * r, std::sin(a) * r});
                }
            }
            break;
        }
        case ShapeKind::Circle:
        case ShapeKind::Ring: {
            int n = CircleSegments(detail);
            for (int i = 0; i < n; ++i) {
                float a = -kPi * 0.5f + 2 * kPi * i / n;
                out.push_back({std::cos(a) * hw, std::sin(a) * hh});
            }
            break;
        }
        case ShapeKind::Triangle:
            out = {{0, -hh}, {hw, hh}, {-hw, hh}};
            break;
        case ShapeKind::Polygon: {
            int n = std::max(points, 3);
            for (int i = 0; i < n; ++i) {
                float a = -kPi * 0.5f + 2 * kPi * i / n;
                out.push_back({std::cos(a) * hw, std::sin(a) * hh});
            }
            break;
        }
        case ShapeKind::Star: {
            int n = std::max(points, 3);
            float inner = std::clamp(innerRatio, 0.05f, 1.f);
            for (int i = 0; i < 2 * n; ++i) {
                float a = -kPi * 0.5f + kPi * i / n;
                float k = (i % 2) ? inner : 1.f;
                out.push_back({std::cos(a) * hw * k, std::sin(a) * hh * k});
            }
            break;
        }
        case ShapeKind::Heart: {
            // The classic heart curve, scaled to the box; t = 0 is the dip at the top.
            constexpr int n = 72;
            for (int i = 0; i < n; ++i) {
                float t = 2 * kPi * i / n;
                float s = std::sin(t);
                float x = 16 * s * s * s;
                float y = -(13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t));
                // x in [-16, 16], y in [-11.9, 17] (y down): map to the box.
                out.push_back({x / 16.f * hw, ((y + 11.9f) / 28.9f * 2.f - 1.f) * hh});
            }
            break;
        }
    }
}

// Outward unit offsets at each vertex of a closed outline (screen clockwise).
void VertexNormals(const std::vector<Vec2>& poly, std::vector<Vec2>& normals) {
    size_t n = poly.size();
    normals.resize(n);
    for (size_t i = 0; i < n; ++i) {
        Vec2 p0 = poly[(i + n - 1) % n], p1 = poly[i], p2 = poly[(i + 1) % n];
        // Clockwise on screen with y down: the outward normal of edge d is (d.y, -d.x).
        Vec2 d0 = Normalized(p1 - p0), d1 = Normalized(p2 - p1);
        Vec2 n0{d0.y, -d0.x}, n1{d1.y, -d1.x};
        Vec2 m = Normalized(n0 + n1);
        if (m.Length() == 0) m = n1;
        normals[i] = m;
    }
}

struct ShapePainter {
    const ShapeCmd& cmd;
    Mesh& out;
    SDL_Color At(Vec2 local, float alphaScale) const {
        Color c = cmd.color;
        if (cmd.gradient && cmd.size.y > 0) {
            float t = std::clamp((local.y + cmd.size.y * 0.5f) / cmd.size.y, 0.f, 1.f);
            c = engine::Lerp(cmd.color, cmd.color2, t);
        }
        c.a *= alphaScale;
        return ToSdl(c);
    }
    int Add(Vec2 local, float alphaScale) {
        Vec2 p = cmd.center + Rotate(local, cmd.rotation);
        Push(out, p, At(local, alphaScale));
        return static_cast<int>(out.vertices.size()) - 1;
    }
    // Strip between an edge at full alpha and a copy pushed out by the feather at zero alpha.
    void Fringe(const std::vector<Vec2>& poly, const std::vector<int>& ids, const std::vector<Vec2>& normals,
                float sign, bool closed) {
        size_t n = std::min(ids.size(), poly.size());
        if (n < 2) return;
        int base = static_cast<int>(out.vertices.size());
        for (size_t i = 0; i < n; ++i) Add(poly[i] + normals[i] * (kFeather * sign), 0.f);
        size_t edges = closed ? n : n - 1;
        // The two halves of each quad go in separate passes: the software renderer turns adjacent
        // pairs that form an axis-aligned rectangle into a rounded-off fill that leaves seams.
        for (size_t i = 0; i < edges; ++i) Tri(out, ids[i], base + static_cast<int>(i), ids[(i + 1) % n]);
        for (size_t i = 0; i < edges; ++i) {
            size_t j = (i + 1) % n;
            Tri(out, ids[j], base + static_cast<int>(i), base + static_cast<int>(j));
        }
    }
    // A convex polygon gets thin bands; stars and hearts keep the fan from their centre.
    void Fill(const std::vector<Vec2>& poly, Vec2 centre, bool convex) {
        if (poly.size() < 3) return;
        std::vector<int> ids;
        for (Vec2 p : poly) ids.push_back(Add(p, 1.f));
        if (convex) {
            FillConvex(out, ids);
        } else {
            int c = Add(centre, 1.f);
            for (size_t i = 0; i < poly.size(); ++i) Tri(out, c, ids[i], ids[(i + 1) % poly.size()]);
        }
        std::vector<Vec2> normals;
        VertexNormals(poly, normals);
        Fringe(poly, ids, normals, 1.f, true);
    }
    void Band(const std::vector<Vec2>& outer, const std::vector<Vec2>& inner, bool closed) {
        size_t n = std::min(outer.size(), inner.size());
        if (n < 2) return;
        std::vector<int> oi, ii;
        for (size_t i = 0; i < n; ++i) {
            oi.push_back(Add(outer[i], 1.f));
            ii.push_back(Add(inner[i], 1.f));
        }
        size_t edges = closed ? n : n - 1;
        for (size_t i = 0; i < edges; ++i) Tri(out, oi[i], ii[i], oi[(i + 1) % n]);  // see Fringe
        for (size_t i = 0; i < edges; ++i) {
            size_t j = (i + 1) % n;
            Tri(out, oi[j], ii[i], ii[j]);
        }
        std::vector<Vec2> no, ni;
        if (closed) {
            VertexNormals(outer, no);
            VertexNormals(inner, ni);
        } else {  // arcs of circles: the normal is the radial direction
            for (size_t i = 0; i < n; ++i) {
                no.push_back(Normalized(outer[i]));
                ni.push_back(Normalized(inner[i]));
            }
        }
        Fringe(outer, oi, no, 1.f, closed);
        Fringe(inner, ii, ni, -1.f, closed);
    }
};

void Arc(Vec2 radii, float fill, float detail, std::vector<Vec2>& out) {
    out.clear();
    int n = std::max(2, static_cast<int>(CircleSegments(detail) * fill) + 1);
    for (int i = 0; i <= n; ++i) {
        float a = -kPi * 0.5f + 2 * kPi * fill * i / n;  // clockwise on screen from the top
        out.push_back({std::cos(a) * radii.x, std::sin(a) * radii.y});
    }
}

// A filled rectangle with rounded corners whose edge fades out over cmd.blur pixels: rings of
// the same number of points from blur / 2 inside the outline to blur / 2 outside, alpha falling
// along a smoothstep so the shadow has no visible rim.
void SoftRoundedRect(ShapePainter& painter, const ShapeCmd& cmd, Mesh& out) {
    constexpr int kRings = 6;
    const float hw = cmd.size.x * 0.5f, hh = cmd.size.y * 0.5f, half = cmd.blur * 0.5f;
    const float radius =
        cmd.kind == ShapeKind::RoundedRect ? std::clamp(cmd.cornerRadius, 0.f, std::min(hw, hh)) : 0;
    const int steps = std::clamp(static_cast<int>((radius + half) * 0.3f), 3, 12);
    const int perRing = 4 * (steps + 1);
    // A shadow wider than its shape never reaches full strength.
    const float peak = std::min(1.f, std::min(hw, hh) * 2 / std::max(cmd.blur, 1e-3f));
    int first = static_cast<int>(out.vertices.size());
    for (int k = 0; k <= kRings; ++k) {
        float t = static_cast<float>(k) / kRings;
        float d = -half + cmd.blur * t;
        float alpha = peak * (1 - t * t * (3 - 2 * t));
        float rx = std::max(hw + d, 0.f), ry = std::max(hh + d, 0.f);
        float r = std::clamp(radius + d, 0.f, std::min(rx, ry));
        Vec2 centres[4] = {{rx - r, -ry + r}, {rx - r, ry - r}, {-rx + r, ry - r}, {-rx + r, -ry + r}};
        for (int c = 0; c < 4; ++c) {
            float a0 = -kPi * 0.5f + c * kPi * 0.5f;
            for (int i = 0; i <= steps; ++i) {
                float a = a0 + (kPi * 0.5f) * i / steps;
                painter.Add(centres[c] + Vec2{std::cos(a) * r, std::sin(a) * r}, alpha);
            }
        }
    }
    thread_local std::vector<int> innermost;
    innermost.clear();
    for (int i = 0; i < perRing; ++i) innermost.push_back(first + i);
    FillConvex(out, innermost);
    // Bands between rings; each quad's halves in separate passes (see ShapePainter::Fringe).
    for (int half2 = 0; half2 < 2; ++half2) {
        for (int k = 0; k < kRings; ++k) {
            int inner = first + k * perRing, outer = inner + perRing;
            for (int i = 0; i < perRing; ++i) {
                int j = (i + 1) % perRing;
                if (half2 == 0)
                    Tri(out, inner + i, outer + i, inner + j);
                else
                    Tri(out, inner + j, outer + i, outer + j);
            }
        }
    }
}

}  // namespace

void TessellateShape(const ShapeCmd& cmd, Mesh& out) {
    if (cmd.size.x <= 0 || cmd.size.y <= 0 || (cmd.color.a <= 0 && (!cmd.gradient || cmd.color2.a <= 0)))
        return;
    ShapePainter painter{cmd, out};
    thread_local std::vector<Vec2> outer, inner;
    float fill = std::clamp(cmd.fillAmount, 0.f, 1.f);
    if (fill <= 0) return;
    bool round = cmd.kind == ShapeKind::Circle || cmd.kind == ShapeKind::Ring;
    if (cmd.blur > 0 && cmd.outline <= 0 && fill >= 1 &&
        (cmd.kind == ShapeKind::Rect || cmd.kind == ShapeKind::RoundedRect)) {
        SoftRoundedRect(painter, cmd, out);
        return;
    }
    float thickness = cmd.outline;
    if (cmd.kind == ShapeKind::Ring && thickness <= 0) thickness = std::min(cmd.size.x, cmd.size.y) * 0.1f;
    thickness = std::min(thickness, std::min(cmd.size.x, cmd.size.y) * 0.5f);

    if (round && fill < 1) {
        Vec2 r{cmd.size.x * 0.5f, cmd.size.y * 0.5f};
        float detail = std::max(r.x, r.y);
        Arc(r, fill, detail, outer);
        if (thickness > 0) {
            Arc({r.x - thickness, r.y - thickness}, fill, detail, inner);
            painter.Band(outer, inner, false);
        } else {
            // A pie: fan from the centre, which lies on its outline.
            std::vector<int> ids;
            int c = painter.Add({0, 0}, 1.f);
            for (Vec2 p : outer) ids.push_back(painter.Add(p, 1.f));
            for (size_t i = 0; i + 1 < outer.size(); ++i) Tri(out, c, ids[i], ids[i + 1]);
            std::vector<Vec2> normals;
            for (Vec2 p : outer) normals.push_back(Normalized(p));
            painter.Fringe(outer, ids, normals, 1.f, false);
        }
        return;
    }

    float detail = round ? std::max(cmd.size.x, cmd.size.y) * 0.5f
                         : std::clamp(cmd.cornerRadius, 0.f, std::min(cmd.size.x, cmd.size.y) * 0.5f);
    Outline(cmd.kind, cmd.size, cmd.cornerRadius, cmd.points, cmd.innerRatio, detail, outer);
    if (thickness > 0) {
        Vec2 innerSize{cmd.size.x - 2 * thickness, cmd.size.y - 2 * thickness};
        // A rounded corner thinner than the stroke becomes a sharp inner corner, still with as many points.
        Outline(cmd.kind, innerSize, std::max(cmd.cornerRadius - thickness, 0.f), cmd.points, cmd.innerRatio,
                detail, inner);
        if (cmd.kind == ShapeKind::Triangle) {  // keep the stroke even: shrink towards the incentre
            float hw = cmd.size.x * 0.5f, hh = cmd.size.y * 0.5f;
            float side = std::sqrt(hw * hw + 4 * hh * hh);
            float inr = (2 * hw * 2 * hh) / (2 * hw + 2 * side);
            Vec2 ic{0, hh - inr};
            float k = std::max(0.f, (inr - thickness) / inr);
            inner.clear();
            for (Vec2 p : outer) inner.push_back(ic + (p - ic) * k);
        }
        painter.Band(outer, inner, true);
        return;
    }
    Vec2 centre{0, 0};
    if (cmd.kind == ShapeKind::Triangle) centre = {0, cmd.size.y / 6.f};
    painter.Fill(outer, centre, cmd.kind != ShapeKind::Star && cmd.kind != ShapeKind::Heart);
}

void TessellateMask(const engine::render::MaskCmd& mask, float width, float height, Mesh& out) {
    SDL_Color c = ToSdl(mask.color);
    auto rect = [&](float x0, float y0, float x1, float y1) {
        if (x1 <= x0 || y1 <= y0) return;
        int base = static_cast<int>(out.vertices.size());
        Push(out, {x0, y0}, c);
        Push(out, {x1, y0}, c);
        Push(out, {x0, y1}, c);
        Push(out, {x1, y1}, c);
        Quad(out, base);
    };
    using Hole = engine::render::MaskCmd::Hole;
    if (mask.hole == Hole::None) {
        rect(0, 0, width, height);
        return;
    }
    Vec2 size = mask.hole == Hole::Circle ? Vec2{mask.size.x, mask.size.x} : mask.size;
    // Four bands around the hole's box (cheap rectangles), then the box minus the hole itself.
    float x0 = mask.center.x - size.x * 0.5f - kFeather, x1 = mask.center.x + size.x * 0.5f + kFeather;
    float y0 = mask.center.y - size.y * 0.5f - kFeather, y1 = mask.center.y + size.y * 0.5f + kFeather;
    rect(0, 0, width, y0);
    rect(0, y1, width, height);
    rect(0, y0, x0, y1);
    rect(x1, y0, width, y1);

    thread_local std::vector<Vec2> hole;
    if (mask.hole == Hole::Circle)
        Outline(ShapeKind::Circle, size, 0, 0, 0, size.x * 0.5f, hole);
    else
        Outline(ShapeKind::RoundedRect, size, mask.cornerRadius, 0, 0, mask.cornerRadius, hole);
    std::vector<Vec2> normals;
    VertexNormals(hole, normals);
    // Each hole vertex pairs with the point where its ray from the centre meets the box.
    float bx = size.x * 0.5f + kFeather, by = size.y * 0.5f + kFeather;
    int base = static_cast<int>(out.vertices.size());
    size_t n = hole.size();
    for (size_t i = 0; i < n; ++i) {
        Vec2 p = hole[i];
        float k = std::min(p.x != 0 ? bx / std::abs(p.x) : 1e9f, p.y != 0 ? by / std::abs(p.y) : 1e9f);
        Push(out, mask.center + p * k, c);
        Push(out, mask.center + p, c);
        SDL_Color clear = c;
        clear.a = 0;
        Push(out, mask.center + p - normals[i] * kFeather, clear);
    }
    // The box corners, so the band reaches them between rays.
    int corners = static_cast<int>(out.vertices.size());
    Push(out, {mask.center.x + bx, mask.center.y - by}, c);
    Push(out, {mask.center.x + bx, mask.center.y + by}, c);
    Push(out, {mask.center.x - bx, mask.center.y + by}, c);
    Push(out, {mask.center.x - bx, mask.center.y - by}, c);
    // Which side of the box a vertex's ray meets: top 0, right 1, bottom 2, left 3.
    auto side = [&](Vec2 p) {
        float kx = p.x != 0 ? bx / std::abs(p.x) : 1e9f, ky = p.y != 0 ? by / std::abs(p.y) : 1e9f;
        if (kx < ky) return p.x > 0 ? 1 : 3;
        return p.y < 0 ? 0 : 2;
    };
    for (size_t i = 0; i < n; ++i) {
        size_t j = (i + 1) % n;
        int bi = base + static_cast<int>(3 * i), bj = base + static_cast<int>(3 * j);
        Tri(out, bi, bi + 1, bj);
        Tri(out, bj, bi + 1, bj + 1);
        Tri(out, bi + 1, bi + 2, bj + 1);
        Tri(out, bj + 1, bi + 2, bj + 2);
        // Moving on to the next side of the box passes its corner: fill the wedge to it.
        int si = side(hole[i]), sj = side(hole[j]);
        if (si != sj) Tri(out, bi, bj, corners + si);
    }
}

}  // namespace platform::sdl
