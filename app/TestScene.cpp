/*
 * Builds one fixed screen that exercises shapes, lines, text in nine languages, clipping, a mask,
 * pointer input and sound. BuildTestScene lays out the widget tree once, and Bind ties some of its
 * widgets to handles in TestSceneToy. From then on the toy's pointer handlers and its Update move,
 * fill and resize those widgets. Layout and line points use stage units with y down, so y is
 * negated wherever a position goes to or comes from a RectTransform. The mask's hole is the
 * exception and is kept in screen coordinates.
 */
#include "app/TestScene.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/platform/Marker.h"
#include "engine/platform/Services.h"
#include "engine/render/Placement.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenMask.h"
#include "engine/ui/Text.h"

namespace app {

using namespace engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Handle;
using engine::Vec2;
using engine::render::ShapeKind;

namespace {

// Eight stops at sevenths of the line's length, cut to two decimals: 3/7 is 0.42 and 4/7 is 0.57.
// The positions rise from 0 to 1.
constexpr engine::render::ColorKey kRainbow[] = {
    {{1, 0, 0, 1}, 0},        {{1, 0.5f, 0, 1}, 0.14f}, {{1, 0.92156863f, 0.015686275f, 1}, 0.28f},
    {{0, 1, 0, 1}, 0.42f},    {{0, 1, 1, 1}, 0.57f},    {{0, 0, 1, 1}, 0.71f},
    {{0.5f, 0, 1, 1}, 0.85f}, {{1, 0, 1, 1}, 1}};
// Alpha is 1 at both ends, so the rainbow stays opaque along its length.
constexpr engine::render::AlphaKey kOpaque[] = {{1, 0}, {1, 1}};

// The language is what the Text is told to use, while the label is shown and names the widgets.
// They differ for Indonesian: "in" and "id".
struct Sample {
    const char* language;
    const char* label;
    const char* text;
};
// Rows appear in this order, 62 units apart. Nine rows end at 1596, and the wrapped paragraphs
// start at 1600, so a tenth row would run into them.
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

// Channels are expected in 0 to 255. The casts wrap anything else, so 300 would become 44.
Color Rgb(int r, int g, int b, int a = 255) {
    return Color::Rgba8(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b),
                        static_cast<uint8_t>(a));
}

// The stage is the 1080 x 1920 reference area from the window's top-left corner, y down, so
// every place below reads as the reference pixels it is drawn at.
Widget Place(std::string name, float cx, float cy, float w, float h) {
    // The centre is given with y down and negated for the transform, whose y points up: the title
    // at 540, 65 is placed at {540, -65}.
    return Box(std::move(name)).Anchor(anchor::TopLeft).At({cx, -cy}).Size({w, h});
}

// A polyline through stage points, over the whole stage.
class LineGraphic : public Graphic {
public:
    // In stage units with y down. The list may be empty, as it is at first for the growing line
    // and the trail.
    std::vector<Vec2> Points;
    float StartWidth = 18, EndWidth = 18;
    Color StartColor = Color::White(), EndColor = Color::White();
    bool Rainbow = false;
    int Corners = 4, Caps = 4;

    // The line widgets stretch over the whole stage, so a line that took raycasts could catch
    // presses anywhere.
    LineGraphic() { RaycastTarget = false; }

    void Emit(UiDrawContext& ctx) const override {
        // One point has no direction to draw in, so a trail that has just been restarted shows
        // nothing yet.
        if (Points.size() < 2) return;
        engine::Rect r = Rect()->LocalRect();
        _screen.clear();
        // r.y + r.h is the top edge, and p.y is measured down from it. In a rect reaching from
        // -960 to 960, a point at 210 lands at 750 before the screen transform.
        for (Vec2 p : Points) _screen.push_back(ctx.LocalToScreen.Apply({r.x + p.x, r.y + r.h - p.y}));
        // The points are already in screen units, so the widths need the same scale: at 0.5 a
        // width of 18 becomes 9.
        float scale = engine::render::Place(ctx.LocalToScreen, {0, 0}).scale.y;
        engine::render::PolylineCmd c;
        c.points = ctx.List.AddPoints(_screen);
        c.startWidth = StartWidth * scale;
        c.endWidth = EndWidth * scale;
        // The colours' own alpha is multiplied by the alpha handed down in ctx, so the line fades
        // with what contains it.
        c.startColor = {StartColor.r, StartColor.g, StartColor.b, StartColor.a * ctx.Alpha};
        c.endColor = {EndColor.r, EndColor.g, EndColor.b, EndColor.a * ctx.Alpha};
        if (Rainbow) {
            c.colorKeys = ctx.List.AddColorKeys(kRainbow);
            c.alphaKeys = ctx.List.AddAlphaKeys(kOpaque);
        }
        c.cornerVertices = Corners;
        c.capVertices = Caps;
        ctx.List.Add(c);
    }

private:
    // Scratch space for Emit, mutable because Emit is const. It is cleared on each call and holds
    // nothing between frames that matters.
    mutable std::vector<Vec2> _screen;
};

// The setup function captures copies, so the arguments need not outlive this call. Both ends get
// the same width; the Taper line narrows its end from 26 to 6 with a later Tune.
Widget Line(std::string name, std::vector<Vec2> points, float width, Color a, Color b, bool rainbow = false,
            int corners = 4, int caps = 4) {
    return Box(std::move(name)).Stretch().Graphic<LineGraphic>([=](LineGraphic& l) {
        l.Points = points;
        l.StartWidth = l.EndWidth = width;
        l.StartColor = a;
        l.EndColor = b;
        l.Rainbow = rainbow;
        l.Corners = corners;
        l.Caps = caps;
    });
}

// Follows the pointer (marker, trail, ripples, the mask's hole), grows the U-turn line, fills
// the progress ring, turns the star and beeps on keys.
class TestSceneToy : public engine::Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IBeginDragHandler,
                     public IDragHandler {
public:
    // Sets both the length of _ages and the number of rings that Ripples builds. The two must
    // agree, because a ring's child index is also its index in _ages.
    static constexpr int kRipples = 8;
    // These handles are filled through Bind in BuildTestScene. Each use tests its handle first, so
    // a part that was not bound is left out.
    Handle<RectTransform> _stage;
    Handle<RectTransform> _marker;
    Handle<LineGraphic> _trail;
    Handle<LineGraphic> _grow;
    Handle<Image> _progress;
    Handle<GameObject> _star;
    Handle<ScreenMask> _mask;
    Handle<RectTransform> _guide;
    Handle<GameObject> _ripples;

    void OnPointerDown(PointerEventData& e) override {
        if (e.PointerId != 0 && e.PointerId != 1) return;
        Vec2 p = ToStage(e.Position);
        MarkAt(p, e.Position);
        // A press starts a new trail from this single point, and OnDrag adds the rest.
        if (auto* t = _trail.Get()) t->Points.assign(1, p);
        SpawnRipple(p);
        engine::Mark("pointer_down");
    }
    // Nothing to prepare here: the press has already placed the marker and restarted the trail.
    void OnBeginDrag(PointerEventData&) override {}
    void OnDrag(PointerEventData& e) override {
        if (e.PointerId != 0 && e.PointerId != 1) return;
        Vec2 p = ToStage(e.Position);
        MarkAt(p, e.Position);
        if (auto* t = _trail.Get()) {
            // Points 3 units or less from the last one are dropped, so slow movement does not fill
            // the trail with near duplicates.
            if (t->Points.empty() || (p - t->Points.back()).Length() > 3) t->Points.push_back(p);
            // Keeps the newest 120 points: adding the 121st removes the oldest, so the tail
            // follows the pointer.
            if (t->Points.size() > 120) t->Points.erase(t->Points.begin());
        }
    }
    // Release changes nothing, so the marker, the trail and the mask's hole stay where the pointer
    // left them.
    void OnPointerUp(PointerEventData&) override {}

protected:
    void Update() override {
        float dt = GetClock().DeltaTime();
        _time += dt;
        if (auto* g = _grow.Get()) GrowLine(*g);
        // 0.4 turns a second fills the ring every 2.5 seconds. At 4 seconds the product is 1.6 and
        // the fill is 0.6.
        if (auto* p = _progress.Get()) p->FillAmount = static_cast<float>(std::fmod(_time * 0.4, 1.0));
        // 20 degrees a second, a full turn in 18 seconds. The remainder keeps the angle below 360.
        if (auto* s = _star.Get()) s->SetLocalRotationZ(static_cast<float>(std::fmod(_time * 20, 360.0)));
        AgeRipples(dt);
        if (auto* m = _mask.Get()) {
            // Before the first press the hole sits at the centre of the guide panel; afterwards it
            // stays with the marker.
            m->HoleCenter = _hasMarker ? _markerScreen : (_guide ? _guide->ScreenCenter() : Vec2{});
            // The hole is sized in screen units like its centre, so 160 stage units are scaled: at
            // a factor of 0.5 the hole is 80 wide.
            float d = 160 * Scale();
            m->HoleSize = {d, d};
        }
        // Escape and Back make no sound. A key whose character is 'p' plays at pitch 2, the others
        // at 1.
        if (auto* events = GetEvents())
            for (const auto& k : events->FrameKeys())
                if (k.down && k.key != engine::input::Key::Escape && k.key != engine::input::Key::Back)
                    engine::Audio().PlayOneShot("Audio/LineLeave", 1, k.character == 'p' ? 2.f : 1.f);
    }

private:
    // Screen units per stage unit, taken from the canvas above this object, or 1 when there is
    // none.
    float Scale() const {
        auto* canvas = Owner()->GetComponentInParent<Canvas>();
        return canvas ? canvas->ScaleFactor() : 1.f;
    }
    // Flips y to point down, the reverse of what Place does. A local y of -100 becomes 100. With
    // no stage the screen point comes back unchanged.
    Vec2 ToStage(Vec2 screen) const {
        if (!_stage) return screen;
        Vec2 local = _stage->ScreenToLocal(screen);
        return {local.x, -local.y};
    }
    // Takes the same point in both systems: the stage one places the marker, and the screen one is
    // kept for the mask in Update. The marker is built inactive, so the first press is what shows
    // it.
    void MarkAt(Vec2 stage, Vec2 screen) {
        _hasMarker = true;
        _markerScreen = screen;
        if (auto* m = _marker.Get()) {
            m->Owner()->SetActive(true);
            m->SetAnchoredPosition({stage.x, -stage.y});
        }
    }
    void SpawnRipple(Vec2 stage) {
        GameObject* pool = _ripples.Get();
        if (!pool) return;
        // The oldest ring is reused when all are busy.
        GameObject* pick = nullptr;
        // Below any real age, so even a ring started this moment with age 0 can be picked.
        float oldest = -1;
        for (size_t i = 0; i < pool->ChildCount(); ++i) {
            GameObject* r = pool->Child(i);
            // A free ring ends the search at once, even if an older busy one was seen before it.
            if (!r->ActiveSelf()) {
                pick = r;
                break;
            }
            // With every ring busy the greatest age wins: of 0.1, 0.5 and 0.3 the second ring is
            // taken.
            if (_ages[i] > oldest) oldest = _ages[i], pick = r;
        }
        // Only a pool without children leaves nothing picked.
        if (!pick) return;
        // Restarts the ring's clock. Its size and fade are not reset here; AgeRipples derives both
        // from the age.
        _ages[pick->SiblingIndex()] = 0;
        pick->SetActive(true);
        pick->GetComponent<RectTransform>()->SetAnchoredPosition({stage.x, -stage.y});
    }
    // Each active ring lives 0.6 seconds, growing from 40 to 220 units while it fades. At 0.3
    // seconds it is 130 wide with alpha 0.5.
    void AgeRipples(float dt) {
        GameObject* pool = _ripples.Get();
        if (!pool) return;
        for (size_t i = 0; i < pool->ChildCount() && i < kRipples; ++i) {
            GameObject* r = pool->Child(i);
            if (!r->ActiveSelf()) continue;
            _ages[i] += dt;
            // Tested before the fade is computed, so alpha can't drop below 0. The inactive ring
            // is then free for SpawnRipple.
            if (_ages[i] > 0.6f) {
                r->SetActive(false);
                continue;
            }
            float d = 40 + _ages[i] * 300;
            r->GetComponent<RectTransform>()->SetSizeDelta({d, d});
            r->GetComponent<Image>()->color = {1, 1, 1, 1 - _ages[i] / 0.6f};
        }
    }
    void GrowLine(LineGraphic& g) const {
        // A U-turn that grows from its tail every two seconds.
        const Vec2 u[] = {{780, 278}, {780, 550}, {916, 550}, {916, 278}};
        // Reaches 1 after 1.5 seconds and goes on to about 1.33, so the cap on the next line holds
        // the finished shape for the last half second.
        float grow = static_cast<float>(std::fmod(_time, 2.0) / 1.5);
        // The sum is the length of the three legs, 680. At 0.75 seconds half of it is wanted, 340:
        // the whole first leg of 272 and 68 of the second, ending at 848, 550.
        float want = std::min(grow, 1.f) * (272 + 136 + 272), run = 0;
        // The line is rebuilt from its tail each frame, so nothing has to be undone when the cycle
        // starts over.
        g.Points.assign(1, u[0]);
        for (size_t i = 1; i < std::size(u) && run < want; ++i) {
            float seg = (u[i] - u[i - 1]).Length();
            // The last leg reached may be cut short; the point is then placed at the fraction take
            // / seg along it.
            float take = std::min(seg, want - run);
            g.Points.push_back(u[i - 1] + (u[i] - u[i - 1]) * (take / seg));
            run += take;
        }
    }

    // A double, so adding small steps stays accurate over a long run and the motions taken from
    // its remainders stay smooth.
    double _time = 0;
    // Set by the first press or drag and not cleared again.
    bool _hasMarker = false;
    Vec2 _markerScreen;
    // Seconds since each ring was started. A value matters only while its ring is active.
    float _ages[kRipples] = {};
};

// A grid of 14 by 8 dots, 68 units apart, from 100, 210 to 984, 686. The board's line corners lie
// on it, such as x 372 = 100 + 4 * 68, so a change of spacing means moving the lines as well.
Widget Dots() {
    Widget dots = Box("Dots").Stretch();
    std::vector<Widget> list;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 14; ++x)
            list.push_back(Place("Dot", 100.f + x * 68, 210.f + y * 68, 10, 10)
                               .Shape(ShapeKind::Circle, Rgb(80, 86, 110))
                               .NoRaycast());
    return dots.AddChildren(std::move(list));
}

Widget Languages() {
    Widget box = Box("Languages").Stretch();
    std::vector<Widget> list;
    // The top edge of the current row; the widgets are centred 30 below it.
    float y = 1040;
    for (const auto& s : kSamples) {
        // Copied so that the setup function below owns its string.
        std::string lang = s.language;
        list.push_back(Place(std::string("Code ") + s.label, 75, y + 30, 70, 60)
                           .Label(std::string("<b>") + s.label + "</b>", 34, Rgb(140, 150, 180))
                           .Tune<Text>([](Text& t) { t.HorizontalAlign = engine::render::HAlign::Left; }));
        list.push_back(Place(std::string("Sample ") + s.label, 590, y + 30, 940, 60)
                           .Label(s.text, 38)
                           .Tune<Text>([lang](Text& t) {
                               t.HorizontalAlign = engine::render::HAlign::Left;
                               t.Language = lang;
                           }));
        // Rows are 60 high, which leaves a gap of 2.
        y += 62;
    }
    return box.AddChildren(std::move(list));
}

// The rings start inactive, which is how SpawnRipple recognises a free one. They get no size here
// because AgeRipples sets it while they are active.
Widget Ripples() {
    std::vector<Widget> list;
    for (int i = 0; i < TestSceneToy::kRipples; ++i)
        list.push_back(Box("Ripple")
                           .Anchor(anchor::TopLeft)
                           .Active(false)
                           .Shape(ShapeKind::Ring, Color::White(), 8)
                           .NoRaycast());
    return Box("Ripples").Stretch().AddChildren(std::move(list));
}

// Returns a setup function for Tune. It keeps only the pointer, so the language must be a string
// that lives until then, such as the literals passed below.
auto Wrapped(const char* language) {
    return [language](Text& t) {
        t.Wrap = true;
        t.HorizontalAlign = engine::render::HAlign::Left;
        t.Language = language;
    };
}

// Turns a plain image into a rounded frame, with the radius and the outline width in the widget's
// own units.
auto Outlined(float radius, float outline) {
    return [radius, outline](Image& i) {
        i.Shape = ShapeKind::RoundedRect;
        i.CornerRadius = radius;
        i.Outline = outline;
    };
}

}  // namespace

// The toy sits on the stretched Background, above the widgets it drives. A new moving part needs a
// handle in the toy and a matching Bind here; without the Bind the toy skips it and it stays
// still.
GameObject* BuildTestScene(engine::Scene& scene) {
    const Color white = Color::White();
    using T = TestSceneToy;
    // Centre heights of the two rows of shapes, which fit between the board's lower edge at 730
    // and the language list at 1040.
    const float row = 820, row2 = 960;
    // clang-format off
    return Build(scene, Box("TestScene").Canvas().Children(
        Box("Background").Stretch().Image(Rgb(24, 26, 38)).With<TestSceneToy>().Children(
            Box("Stage").Pin(anchor::TopLeft).Size({1080, 1920}).Bind(&T::_stage).Children(
                Place("Title", 540, 65, 1000, 90).Label("<b>Clearway </b><color=#8CC8FF>test scene</color>", 60)
                    .Tune<Text>([](Text& t) { t.HorizontalAlign = engine::render::HAlign::Left; }),
                Place("Board", 540, 450, 1000, 560).RoundRect(Rgb(36, 40, 58), 140),
                Dots(),
                Line("Red", {{100, 210}, {100, 346}, {304, 346}, {304, 278}}, 18, Rgb(255, 120, 90), Rgb(255, 120, 90)),
                Place("Red head", 304, 262, 40, 34).Shape(ShapeKind::Triangle, Rgb(255, 120, 90)),
                Line("Green", {{440, 210}, {712, 210}, {712, 414}, {440, 414}, {440, 346}}, 18, Rgb(90, 200, 140),
                     Rgb(60, 120, 255)),
                Line("Yellow", {{100, 482}, {100, 618}, {236, 618}}, 18, Rgb(250, 210, 80), Rgb(250, 210, 80), false, 0, 0),
                Line("Rainbow", {{372, 550}, {372, 618}, {984, 618}, {984, 210}, {848, 210}, {848, 482}}, 22, white, white,
                     true),
                Line("Growing", {}, 18, Rgb(230, 110, 255), Rgb(230, 110, 255)).Bind(&T::_grow),
                Line("Taper", {{520, 482}, {720, 482}, {720, 550}}, 26, Rgb(120, 220, 255), Color{0.47f, 0.86f, 1, 0.1f})
                    .Tune<LineGraphic>([](LineGraphic& l) { l.EndWidth = 6; }),
                Place("Heart", 110, row, 110, 100).Shape(ShapeKind::Heart, Rgb(240, 70, 90)),
                Place("Star", 250, row, 120, 120).Shape(ShapeKind::Star, Rgb(255, 200, 60)).Bind(&T::_star),
                Place("Ring", 390, row, 110, 110).Shape(ShapeKind::Ring, Rgb(90, 200, 255), 14),
                Place("Progress", 530, row, 110, 110).Shape(ShapeKind::Ring, Rgb(120, 255, 140), 14)
                    .Tune<Image>([](Image& i) { i.Fill = Image::FillMethod::Radial360; }).Bind(&T::_progress),
                Place("Gradient", 700, row, 180, 100).RoundRect(Rgb(255, 170, 60), 30)
                    .Tune<Image>([](Image& i) { i.Gradient = true; i.BottomColor = Rgb(230, 80, 40); }),
                Place("Frame", 890, row, 150, 100).Image(white).Tune<Image>(Outlined(25, 6)),
                Place("Dot", 110, row2, 90, 90).Shape(ShapeKind::Circle, Rgb(250, 250, 250)),
                Place("Arrow", 250, row2, 100, 90).Rotate(90).Shape(ShapeKind::Triangle, Rgb(255, 120, 90)),
                Place("Polygon", 390, row2, 100, 100).Shape(ShapeKind::Polygon, Rgb(160, 120, 255)),
                Place("Star outline", 530, row2, 100, 100).Shape(ShapeKind::Star, Rgb(255, 230, 120), 6),
                Place("Heart outline", 670, row2, 90, 80).Shape(ShapeKind::Heart, Rgb(255, 110, 150), 6),
                Place("Glass", 810, row2, 90, 90).Shape(ShapeKind::Circle, Rgb(255, 255, 255, 120)),
                Place("Square", 950, row2, 80, 80).Rotate(20).Image(Rgb(90, 200, 140)),
                Languages(),
                Place("Japanese", 280, 1675, 480, 150)
                    .Label("<b><color=#FFC83C>折り返し：</color></b>日本語の文章は単語の間に空白がないので、どの文字の間でも改行できます。", 34)
                    .Tune<Text>(Wrapped("ja")),
                Place("Hindi", 800, 1675, 480, 150)
                    .Label("हिंदी पाठ केवल शब्दों के बीच टूटता है, <b><color=#78FF8C>संयुक्ताक्षर कभी नहीं।</color></b>", 34)
                    .Tune<Text>(Wrapped("hi")),
                Place("Guide", 540, 1830, 1000, 130).RoundRect(Rgb(60, 70, 100), 32).Clip().Bind(&T::_guide).Children(
                    Box("Hint").Stretch().Label("Click, drag, press a key (P: double pitch), Esc to quit", 34),
                    Box("Mask").Stretch().Graphic<ScreenMask>([](ScreenMask& m) { m.color = {0, 0, 0, 0.6f}; })
                        .NoRaycast().Bind(&T::_mask)),
                Line("Trail", {}, 10, Color{1, 1, 1, 0.2f}, Color{1, 1, 1, 0.9f}).Bind(&T::_trail),
                Ripples().Bind(&T::_ripples),
                Box("Marker").Anchor(anchor::TopLeft).Size({56, 56}).Active(false)
                    .Shape(ShapeKind::Circle, Rgb(255, 60, 200)).NoRaycast().Bind(&T::_marker).Children(
                    Box("Ring").Size({80, 80}).Shape(ShapeKind::Ring, white, 6).NoRaycast())))));
    // clang-format on
}

}  // namespace app
