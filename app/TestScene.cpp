#include "app/TestScene.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/platform/Marker.h"
#include "engine/platform/Services.h"

namespace app {

using namespace engine::render;
using engine::Color;
using engine::Rect;
using engine::Vec2;

namespace {

constexpr ColorKey kRainbow[] = {
    {{1, 0, 0, 1}, 0},        {{1, 0.5f, 0, 1}, 0.14f}, {{1, 0.92156863f, 0.015686275f, 1}, 0.28f},
    {{0, 1, 0, 1}, 0.42f},    {{0, 1, 1, 1}, 0.57f},    {{0, 0, 1, 1}, 0.71f},
    {{0.5f, 0, 1, 1}, 0.85f}, {{1, 0, 1, 1}, 1}};
constexpr AlphaKey kOpaque[] = {{1, 0}, {1, 1}};

struct Sample {
    const char* language;
    const char* label;
    const char* text;
};
constexpr Sample kSamples[] = {
    {"en", "en", "Clear the board, one line at a time. $1.50"},
    {"in", "id", "Bersihkan papan, satu garis setiap kali. Rp 15.000"},
    {"pt", "pt", "Limpe o tabuleiro, uma linha de cada vez. R$ 1,50"},
    {"ru", "ru", "Очистите поле, по одной линии за раз. 150 ₽"},
    {"ko", "ko", "한 번에 한 줄씩 보드를 비우세요. ₩1,500"},
    {"ja", "ja", "一度に一本ずつ、盤面をクリアしよう。¥150"},
    {"de", "de", "Räume das Spielfeld, Linie für Linie. 1,50 €"},
    {"hi", "hi", "एक बार में एक रेखा, बोर्ड साफ़ करें। ₹150"},
    {"es", "es", "Despeja el tablero, una línea a la vez. €1,50"},
};

class Painter {
public:
    Painter(DrawList& list, float scale) : _list(list), _s(scale) {}
    Vec2 P(float x, float y) const { return {x * _s, y * _s}; }
    float S(float v) const { return v * _s; }

    void Line(std::initializer_list<Vec2> refPoints, float width, Color a, Color b, bool rainbow = false,
              int corners = 4, int caps = 4) {
        std::vector<Vec2> pts;
        for (Vec2 p : refPoints) pts.push_back(P(p.x, p.y));
        LinePx(pts, S(width), a, b, rainbow, corners, caps);
    }
    void LinePx(std::span<const Vec2> pts, float width, Color a, Color b, bool rainbow = false,
                int corners = 4, int caps = 4) {
        PolylineCmd c;
        c.points = _list.AddPoints(pts);
        c.startWidth = c.endWidth = width;
        c.startColor = a;
        c.endColor = b;
        if (rainbow) {
            c.colorKeys = _list.AddColorKeys(kRainbow);
            c.alphaKeys = _list.AddAlphaKeys(kOpaque);
        }
        c.cornerVertices = corners;
        c.capVertices = caps;
        _list.Add(c);
    }
    void Shape(ShapeKind kind, float x, float y, float w, float h, Color color, float outline = 0,
               float rotation = 0) {
        ShapeCmd c;
        c.kind = kind;
        c.center = P(x, y);
        c.size = {S(w), S(h)};
        c.color = color;
        c.outline = S(outline);
        c.rotation = rotation;
        c.cornerRadius = S(std::min(w, h) * 0.25f);
        _list.Add(c);
    }
    void Text(std::initializer_list<TextRun> runs, Rect box, float size, const char* language,
              HAlign h = HAlign::Left, bool wrap = false) {
        TextCmd c;
        std::vector<TextRun> rs(runs);
        c.runs = _list.AddRuns(rs);
        c.box = {S(box.x), S(box.y), S(box.w), S(box.h)};
        c.fontSize = S(size);
        c.hAlign = h;
        c.vAlign = VAlign::Middle;
        c.wrap = wrap;
        std::copy_n(language, std::min<size_t>(3, std::char_traits<char>::length(language) + 1), c.language);
        _list.Add(c);
    }
    TextRun Run(std::string_view text, Color color, bool bold = false) {
        return {_list.AddText(text), color, bold};
    }
    DrawList& List() { return _list; }

private:
    DrawList& _list;
    float _s;
};

}  // namespace

void TestScene::Frame(double dt, engine::input::InputQueue& input, DrawList& list) {
    _time += dt;
    using engine::input::Key;
    using engine::input::PointerPhase;
    for (const auto& p : input.pointers) {
        if (p.pointerId != 0 && p.pointerId != 1) continue;
        _marker = p.position;
        if (p.phase == PointerPhase::Down) {
            _dragging = true;
            _trail.assign(1, p.position);
            _ripples.push_back({p.position, 0});
            engine::Mark("pointer_down");
        } else if (p.phase == PointerPhase::Move && _dragging) {
            if (_trail.empty() || (p.position - _trail.back()).Length() > 3) _trail.push_back(p.position);
            if (_trail.size() > 120) _trail.erase(_trail.begin());
        } else {
            _dragging = false;
        }
    }
    for (const auto& k : input.keys) {
        if (!k.down) continue;
        if (k.key == Key::Escape || k.key == Key::Back)
            input.quitRequested = true;
        else
            engine::Audio().PlayOneShot("Audio/TestBeep", 1, k.character == 'p' ? 2.f : 1.f);
    }
    for (auto& r : _ripples) r.age += static_cast<float>(dt);
    std::erase_if(_ripples, [](const Ripple& r) { return r.age > 0.6f; });

    const float s = std::min(list.Width / 1080.f, list.Height / 1920.f);
    list.ClearColor = Color::Rgba8(24, 26, 38);
    Painter p(list, s);
    const Color white = Color::White();

    p.Text({p.Run("Clearway ", white, true), p.Run("test scene", Color::Rgba8(140, 200, 255))},
           {40, 20, 1000, 90}, 60, "en");

    // The board: a static group (dots and lines) drawn once and cached by the front end.
    list.BeginGroup(1, 1);
    p.Shape(ShapeKind::RoundedRect, 540, 450, 1000, 560, Color::Rgba8(36, 40, 58));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 14; ++x)
            p.Shape(ShapeKind::Circle, 100 + x * 68, 210 + y * 68, 10, 10, Color::Rgba8(80, 86, 110));
    p.Line({{100, 210}, {100, 346}, {304, 346}, {304, 278}}, 18, Color::Rgba8(255, 120, 90),
           Color::Rgba8(255, 120, 90));
    p.Shape(ShapeKind::Triangle, 304, 262, 40, 34, Color::Rgba8(255, 120, 90));
    p.Line({{440, 210}, {712, 210}, {712, 414}, {440, 414}, {440, 346}}, 18, Color::Rgba8(90, 200, 140),
           Color::Rgba8(60, 120, 255));
    p.Line({{100, 482}, {100, 618}, {236, 618}}, 18, Color::Rgba8(250, 210, 80), Color::Rgba8(250, 210, 80),
           false, 0, 0);
    list.EndGroup();

    // Lines that change: the rainbow, a U-turn that grows from its tail, a tapered fading line.
    p.Line({{372, 550}, {372, 618}, {984, 618}, {984, 210}, {848, 210}, {848, 482}}, 22, white, white, true);
    {
        float grow = static_cast<float>(std::fmod(_time, 2.0) / 1.5);
        std::vector<Vec2> u = {p.P(780, 278), p.P(780, 550), p.P(916, 550), p.P(916, 278)};
        float total = 272 + 136 + 272, want = std::min(grow, 1.f) * total, run = 0;
        std::vector<Vec2> shown = {u[0]};
        for (size_t i = 1; i < u.size() && run < want * s; ++i) {
            float seg = (u[i] - u[i - 1]).Length();
            float take = std::min(seg, want * s - run);
            shown.push_back(u[i - 1] + (u[i] - u[i - 1]) * (take / seg));
            run += take;
        }
        p.LinePx(shown, p.S(18), Color::Rgba8(230, 110, 255), Color::Rgba8(230, 110, 255));
    }
    {
        PolylineCmd c;
        Vec2 pts[] = {p.P(520, 482), p.P(720, 482), p.P(720, 550)};
        c.points = list.AddPoints(pts);
        c.startWidth = p.S(26);
        c.endWidth = p.S(6);
        c.startColor = Color::Rgba8(120, 220, 255);
        c.endColor = Color{0.47f, 0.86f, 1, 0.1f};
        c.cornerVertices = 4;
        c.capVertices = 4;
        list.Add(c);
    }

    // Shapes the game's icons are made of.
    const float row = 820;
    p.Shape(ShapeKind::Heart, 110, row, 110, 100, Color::Rgba8(240, 70, 90));
    p.Shape(ShapeKind::Star, 250, row, 120, 120, Color::Rgba8(255, 200, 60), 0,
            static_cast<float>(_time * 20));
    p.Shape(ShapeKind::Ring, 390, row, 110, 110, Color::Rgba8(90, 200, 255), 14);
    {
        ShapeCmd c;
        c.kind = ShapeKind::Ring;
        c.center = p.P(530, row);
        c.size = {p.S(110), p.S(110)};
        c.outline = p.S(14);
        c.fillAmount = static_cast<float>(std::fmod(_time * 0.4, 1.0));
        c.color = Color::Rgba8(120, 255, 140);
        list.Add(c);
    }
    {
        ShapeCmd c;
        c.kind = ShapeKind::RoundedRect;
        c.center = p.P(700, row);
        c.size = {p.S(180), p.S(100)};
        c.cornerRadius = p.S(30);
        c.color = Color::Rgba8(255, 170, 60);
        c.color2 = Color::Rgba8(230, 80, 40);
        c.gradient = true;
        list.Add(c);
    }
    p.Shape(ShapeKind::RoundedRect, 890, row, 150, 100, white, 6);
    const float row2 = 960;
    p.Shape(ShapeKind::Circle, 110, row2, 90, 90, Color::Rgba8(250, 250, 250));
    p.Shape(ShapeKind::Triangle, 250, row2, 100, 90, Color::Rgba8(255, 120, 90), 0, 90);
    p.Shape(ShapeKind::Polygon, 390, row2, 100, 100, Color::Rgba8(160, 120, 255));
    p.Shape(ShapeKind::Star, 530, row2, 100, 100, Color::Rgba8(255, 230, 120), 6);
    p.Shape(ShapeKind::Heart, 670, row2, 90, 80, Color::Rgba8(255, 110, 150), 6);
    p.Shape(ShapeKind::Circle, 810, row2, 90, 90, Color::Rgba8(255, 255, 255, 120));
    p.Shape(ShapeKind::Rect, 950, row2, 80, 80, Color::Rgba8(90, 200, 140), 0, 20);

    // The nine languages, a coloured run in each.
    float y = 1040;
    for (const auto& sample : kSamples) {
        p.Text({p.Run(sample.label, Color::Rgba8(140, 150, 180), true)}, {40, y, 70, 60}, 34, "en");
        p.Text({p.Run(sample.text, white)}, {120, y, 940, 60}, 38, sample.language);
        y += 62;
    }
    // Wrapped texts: Japanese breaks between characters, Hindi only between words.
    p.Text({p.Run("折り返し：", Color::Rgba8(255, 200, 60), true),
            p.Run("日本語の文章は単語の間に空白がないので、どの文字の間でも改行できます。", white)},
           {40, 1600, 480, 150}, 34, "ja", HAlign::Left, true);
    p.Text({p.Run("हिंदी पाठ केवल शब्दों के बीच टूटता है, ", white),
            p.Run("संयुक्ताक्षर कभी नहीं।", Color::Rgba8(120, 255, 140), true)},
           {560, 1600, 480, 150}, 34, "hi", HAlign::Left, true);

    // The guide mask, clipped to a panel, its round hole on the pointer.
    p.Shape(ShapeKind::RoundedRect, 540, 1830, 1000, 130, Color::Rgba8(60, 70, 100));
    p.Text({p.Run("Click, drag, press a key (P: double pitch), Esc to quit", white)}, {60, 1780, 960, 100},
           34, "en", HAlign::Center);
    list.PushClip({p.S(40), p.S(1765), p.S(1000), p.S(130)});
    {
        MaskCmd m;
        m.color = Color{0, 0, 0, 0.6f};
        m.hole = MaskCmd::Hole::Circle;
        m.center = _marker.x >= 0 ? _marker : p.P(540, 1830);
        m.size = {p.S(160), p.S(160)};
        list.Add(m);
    }
    list.PopClip();

    // Pointer feedback on top of everything.
    if (_trail.size() > 1) p.LinePx(_trail, p.S(10), Color{1, 1, 1, 0.2f}, Color{1, 1, 1, 0.9f});
    for (const auto& r : _ripples) {
        ShapeCmd c;
        c.kind = ShapeKind::Ring;
        c.center = r.at;
        float d = p.S(40 + r.age * 300);
        c.size = {d, d};
        c.outline = p.S(8);
        c.color = Color{1, 1, 1, 1 - r.age / 0.6f};
        list.Add(c);
    }
    if (_marker.x >= 0) {
        ShapeCmd c;
        c.kind = ShapeKind::Circle;
        c.center = _marker;
        c.size = {p.S(56), p.S(56)};
        c.color = Color::Rgba8(255, 60, 200);
        list.Add(c);
        c.kind = ShapeKind::Ring;
        c.size = {p.S(80), p.S(80)};
        c.outline = p.S(6);
        c.color = white;
        list.Add(c);
    }
}

}  // namespace app
