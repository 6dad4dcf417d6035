#include <gtest/gtest.h>

#include <cmath>

#include "SdlFixture.h"
#include "platform/sdl/Geometry.h"

using namespace engine;
using namespace engine::render;
using platform::sdl::Mesh;

namespace {

void AddLine(DrawList& list, std::vector<Vec2> pts, float width, int corners, int caps,
             Color c = Color::White()) {
    PolylineCmd cmd;
    cmd.points = list.AddPoints(pts);
    cmd.startWidth = cmd.endWidth = width;
    cmd.startColor = cmd.endColor = c;
    cmd.cornerVertices = corners;
    cmd.capVertices = caps;
    list.Add(cmd);
}

}  // namespace

using Polyline = SoftwareCanvas;

TEST_F(Polyline, TwoPointLineCoversItsWidthAndCapsDecideTheEnds) {
    // Horizontal line 40..160 at y 100.5, 20 px wide: its edges fall mid-pixel (at whole pixels
    // an exact coverage edge is rightly sharp).
    for (int caps : {0, 4}) {
        list.Clear();
        AddLine(list, {{40, 100.5f}, {160, 100.5f}}, 20, 4, caps);
        Draw();
        SCOPED_TRACE(caps ? "round caps" : "flat caps");
        EXPECT_EQ(Red(100, 100), 255);
        EXPECT_EQ(Red(100, 92), 255);  // inside the width
        EXPECT_EQ(Red(100, 113), 0);   // outside it
        EXPECT_EQ(Red(40, 100), caps ? 255 : Red(40, 100));
        EXPECT_EQ(Red(33, 100), caps ? 255 : 0);  // a round cap reaches half the width past the end
        EXPECT_EQ(Red(28, 100), 0);
        // An antialiased edge: some pixel across the edge is in between.
        bool soft = false;
        for (int y = 108; y <= 112; ++y) soft |= Red(100, y) > 0 && Red(100, y) < 255;
        EXPECT_TRUE(soft);
    }
}

TEST_F(Polyline, JoinsAreRoundOrMitred) {
    // An L turning at (100, 100): the outer corner point (108, 92) is inside a mitre, outside a round join.
    for (int corners : {0, 4}) {
        list.Clear();
        AddLine(list, {{40, 100}, {100, 100}, {100, 40}}, 20, corners, 0);
        Draw();
        SCOPED_TRACE(corners ? "round" : "mitre");
        EXPECT_EQ(Red(100, 100), 255);
        EXPECT_EQ(Red(105, 105), 255);  // the outside of the turn is filled either way
        EXPECT_EQ(Red(108, 108), corners ? 0 : 255);
        EXPECT_EQ(Red(100, 130), 0);
    }
}

TEST_F(Polyline, UTurnStaysWithinItsWidthAndZeroLengthSegmentsChangeNothing) {
    AddLine(list, {{50, 50}, {150, 50}, {150, 50}, {150, 70}, {150, 70}, {50, 70}}, 12, 0, 0);
    Draw();
    std::vector<Uint32> withDuplicates(static_cast<Uint32*>(surface->pixels),
                                       static_cast<Uint32*>(surface->pixels) + 200 * 200);
    EXPECT_EQ(Red(100, 50), 255);
    EXPECT_EQ(Red(100, 70), 255);
    EXPECT_EQ(Red(150, 60), 255);  // the bend itself
    EXPECT_EQ(Red(100, 60), 0);    // the gap between the legs stays open
    EXPECT_EQ(Red(165, 60), 0);    // the mitre does not spike past the turn
    list.Clear();
    AddLine(list, {{50, 50}, {150, 50}, {150, 70}, {50, 70}}, 12, 0, 0);
    Draw();
    EXPECT_TRUE(
        std::equal(withDuplicates.begin(), withDuplicates.end(), static_cast<Uint32*>(surface->pixels)));

    // Degenerate input never yields NaN vertices.
    Mesh mesh;
    Vec2 same[] = {{10, 10}, {10, 10}, {10, 10}};
    Vec2 back[] = {{10, 10}, {50, 10}, {10, 10}};
    for (auto pts : {std::span<const Vec2>(same), std::span<const Vec2>(back)}) {
        platform::sdl::PolylineInput in;
        in.points = pts;
        in.startWidth = in.endWidth = 8;
        in.capVertices = 4;
        platform::sdl::TessellatePolyline(in, 8, mesh);
    }
    EXPECT_FALSE(mesh.vertices.empty());
    for (const auto& v : mesh.vertices)
        EXPECT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y));
}

TEST_F(Polyline, GradientShowsItsKeyColoursWithoutBeads) {
    ColorKey keys[] = {{{1, 0, 0, 1}, 0}, {{0, 1, 0, 1}, 0.5f}, {{0, 0, 1, 1}, 1}};
    AlphaKey alphas[] = {{1, 0}, {1, 1}};
    // A bent line (one turn at the middle key) so joins are in play too.
    Vec2 pts[] = {{20, 100}, {100, 100}, {180, 100}, {180, 140}};
    PolylineCmd cmd;
    cmd.points = list.AddPoints(pts);
    cmd.startWidth = cmd.endWidth = 16;
    cmd.colorKeys = list.AddColorKeys(keys);
    cmd.alphaKeys = list.AddAlphaKeys(alphas);
    cmd.cornerVertices = cmd.capVertices = 4;
    list.Add(cmd);
    Draw();
    // Total length 200: the middle key sits at x = 120, a quarter at x = 70.
    auto near = [](SDL_Color c, int r, int g, int b) {
        return std::abs(c.r - r) <= 8 && std::abs(c.g - g) <= 8 && std::abs(c.b - b) <= 8;
    };
    EXPECT_TRUE(near(At(21, 100), 255, 0, 0));
    EXPECT_TRUE(near(At(120, 100), 0, 255, 0));
    EXPECT_TRUE(near(At(70, 100), 128, 128, 0));
    EXPECT_TRUE(near(At(180, 139), 0, 0, 255));
    // No beads: across the width, the colour does not change along a straight stretch.
    for (int x = 30; x < 170; x += 7) {
        SDL_Color mid = At(x, 100), off = At(x, 95);
        EXPECT_TRUE(near(off, mid.r, mid.g, mid.b)) << "at x " << x;
    }
    // And along it, each channel moves one way between keys (a bead would dip and rise).
    for (int x = 22; x < 118; ++x) EXPECT_GE(At(x, 100).r + 2, At(x + 1, 100).r) << x;
    // Up to the turn at x 180 the outer half of the line follows the gradient: a join disc in the
    // colour of the turn would show there as a bead. (In the inner corner the leg after the turn
    // lies on top.)
    for (int x = 150; x < 180; ++x) {
        float t = (static_cast<float>(x) + 0.5f - 20.f) / 200.f;
        EXPECT_NEAR(At(x, 97).g, 255 * (1 - (t - 0.5f) * 2), 8) << "at x " << x;
    }
}

TEST_F(Polyline, AxisLinesMatchTheirCapsAndShowNoSeams) {
    // Off the pixel grid on both axes: the cap's profile across the line must match the body's,
    // or the ends look shifted by a fraction of a pixel.
    AddLine(list, {{40.3f, 60.3f}, {100.6f, 60.3f}, {160.2f, 60.3f}}, 14, 4, 4);
    AddLine(list, {{60.7f, 100}, {60.7f, 180}}, 9, 4, 4);
    Draw();
    // Half a pixel off shows as 100 levels on an edge pixel; the disc is placed to 1/16 px.
    for (int y = 50; y <= 70; ++y) EXPECT_NEAR(Red(40, y), Red(130, y), 12) << "row " << y;
    for (int x = 52; x <= 70; ++x) EXPECT_NEAR(Red(x, 180), Red(x, 140), 12) << "column " << x;
    // Exact coverage: the partly covered rows hold the fraction of the pixel the line covers.
    EXPECT_NEAR(Red(100, 53), 0.7f * 255, 3);  // edge at 53.3
    EXPECT_NEAR(Red(100, 67), 0.3f * 255, 3);  // edge at 67.3
    // The straight-through point at x 100.6 leaves no seam.
    for (int x = 95; x <= 105; ++x) EXPECT_EQ(Red(x, 60), 255) << "column " << x;

    // A mitred corner off the grid: its outer edges are as soft as the rest of them, and the
    // second leg joins the first without a seam.
    list.Clear();
    AddLine(list, {{40.3f, 100.3f}, {100.6f, 100.3f}, {100.6f, 40.2f}}, 14, 0, 0);
    Draw();
    EXPECT_NEAR(Red(107, 100), Red(107, 60), 3);  // right edge, column 107 covered 0.6
    EXPECT_NEAR(Red(107, 100), 0.6f * 255, 3);
    EXPECT_NEAR(Red(104, 107), Red(60, 107), 3);  // bottom edge, row 107 covered 0.3
    for (int y = 88; y <= 99; ++y) EXPECT_EQ(Red(100, y), 255) << "row " << y;
}

TEST(AxisLine, CoverageSpansAddUpToTheAreaWithoutOverlap) {
    struct Case {
        float x0, y0, x1, y1;
    } cases[] = {{10, 20, 30, 40},
                 {10.25f, 20.5f, 12.75f, 30.1f},
                 {5.2f, 5.3f, 5.7f, 5.9f},
                 {-3.5f, 2, 4.5f, 2.5f},
                 {7, 7, 7, 9}};
    for (auto c : cases) {
        std::vector<platform::sdl::AxisLine::Span> spans;
        platform::sdl::AddCoverageSpans(c.x0, c.y0, c.x1, c.y1, spans);
        float area = 0;
        for (size_t i = 0; i < spans.size(); ++i) {
            const SDL_Rect& r = spans[i].rect;
            area += spans[i].coverage * static_cast<float>(r.w * r.h);
            EXPECT_GT(spans[i].coverage, 0.f);
            EXPECT_LE(spans[i].coverage, 1.f);
            for (size_t j = 0; j < i; ++j) EXPECT_FALSE(SDL_HasIntersection(&r, &spans[j].rect));
        }
        EXPECT_NEAR(area, (c.x1 - c.x0) * (c.y1 - c.y0), 1e-3f) << c.x0 << "," << c.y0;
        EXPECT_LE(spans.size(), 9u);
    }
}

TEST(AxisLine, TakesAxisAlignedLinesOfOneWidth) {
    Vec2 bent[] = {{10, 10}, {50, 10}, {50, 10}, {50, 60}, {90, 60}};
    Vec2 diagonal[] = {{10, 10}, {50, 10}, {60, 20}};
    ColorKey keys[] = {{{1, 0, 0, 1}, 0}, {{0, 1, 0, 1}, 0.5f}, {{0, 0, 1, 1}, 1}};
    auto input = [](std::span<const Vec2> pts) {
        platform::sdl::PolylineInput in;
        in.points = pts;
        in.startWidth = in.endWidth = 10;
        in.startColor = in.endColor = Color::White();
        in.cornerVertices = in.capVertices = 4;
        return in;
    };
    platform::sdl::AxisLine line;
    ASSERT_TRUE(platform::sdl::PlanAxisLine(input(bent), line));
    EXPECT_TRUE(line.uniform);
    EXPECT_TRUE(line.gradient.vertices.empty());
    // Two caps and one disc per turn; the repeated point adds nothing.
    EXPECT_EQ(line.discs.size(), 4u);
    // A gradient becomes bands, cut where the colour changes slope: three segments, one of
    // them cut at the middle key, three bands across each piece (the edges fall mid-pixel here).
    auto in = input(bent);
    in.colorKeys = keys;
    Vec2 offGrid[] = {{10.5f, 10.5f}, {50.5f, 10.5f}, {50.5f, 60.5f}, {90.5f, 60.5f}};
    in.points = offGrid;
    ASSERT_TRUE(platform::sdl::PlanAxisLine(in, line));
    EXPECT_FALSE(line.uniform);
    EXPECT_TRUE(line.spans.empty());
    EXPECT_EQ(line.gradient.indices.size(), 4u * 3 * 6);
    ASSERT_EQ(line.discs.size(), 4u);  // turns first, then the caps in the end colours
    EXPECT_EQ(line.discs[2].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(line.discs[3].color, (Color{0, 0, 1, 1}));
    EXPECT_NEAR(line.discs[0].color.g, 40.f / 65.f, 1e-4f);  // the first turn, 40 of 130 px along
    in = input(bent);
    in.endColor = Color::Black();
    ASSERT_TRUE(platform::sdl::PlanAxisLine(in, line));
    EXPECT_FALSE(line.uniform);

    in = input(diagonal);
    EXPECT_FALSE(platform::sdl::PlanAxisLine(in, line));
    in = input(bent);
    in.endWidth = 4;
    EXPECT_FALSE(platform::sdl::PlanAxisLine(in, line));
    in = input(bent);
    in.loop = true;
    EXPECT_FALSE(platform::sdl::PlanAxisLine(in, line));
}

using Sprites = SoftwareCanvas;

TEST_F(Sprites, FillsTintAndAlphaShowWhereTheyShould) {
    // The plain default sprite, 40 x 40 around (100, 100), orange.
    struct Case {
        SpriteCmd::Fill fill;
        float amount, alpha;
        Vec2 lit, dark;    // a pixel that shows the sprite, one that must not
        float width = 40;  // negative: mirrored by a negative scale
    } cases[] = {
        {SpriteCmd::Fill::None, 1, 1, {85, 115}, {125, 100}},
        {SpriteCmd::Fill::Horizontal, 0.5f, 1, {90, 100}, {110, 100}},
        {SpriteCmd::Fill::Vertical, 0.25f, 1, {100, 115}, {100, 100}},
        {SpriteCmd::Fill::Radial360, 0.25f, 1, {110, 90}, {90, 110}},
        {SpriteCmd::Fill::None, 1, 1, {85, 115}, {125, 100}, -40},
        {SpriteCmd::Fill::Horizontal, 0.5f, 1, {110, 100}, {90, 100}, -40},
        {SpriteCmd::Fill::None, 1, 0.5f, {100, 100}, {75, 100}},
    };
    for (const auto& c : cases) {
        list.Clear();
        SpriteCmd s;
        s.sprite = list.AddString("Sprites/Default");
        s.center = {100, 100};
        s.size = {c.width, 40};
        s.color = {1, 0.5f, 0, c.alpha};
        s.fill = c.fill;
        s.fillAmount = c.amount;
        list.Add(s);
        Draw();
        SCOPED_TRACE(static_cast<int>(c.fill) * 1000 + static_cast<int>(c.width));
        SDL_Color lit = At(static_cast<int>(c.lit.x), static_cast<int>(c.lit.y));
        EXPECT_NEAR(lit.r, 255 * c.alpha, 3);
        EXPECT_NEAR(lit.g, 128 * c.alpha, 3);
        EXPECT_EQ(lit.b, 0);
        EXPECT_EQ(At(static_cast<int>(c.dark.x), static_cast<int>(c.dark.y)).r, 0);
    }
    // The sprite's box, no more: edges at 80 and 120.
    EXPECT_EQ(Red(80, 100), 128);
    EXPECT_EQ(Red(79, 100), 0);
    EXPECT_EQ(Red(119, 100), 128);
    EXPECT_EQ(Red(120, 100), 0);
}

using Shapes = SoftwareCanvas;

TEST_F(Shapes, IconsHaveTheirHolesAndPoints) {
    auto shape = [&](ShapeKind kind, float outline = 0) {
        list.Clear();
        ShapeCmd c;
        c.kind = kind;
        c.center = {100, 100};
        c.size = {120, 120};
        c.outline = outline;
        c.cornerRadius = 30;
        list.Add(c);
        Draw();
    };
    shape(ShapeKind::Ring, 15);
    EXPECT_EQ(Red(100, 100), 0);   // hollow
    EXPECT_EQ(Red(100, 47), 255);  // on the band
    EXPECT_EQ(Red(100, 35), 0);    // outside

    shape(ShapeKind::Star);
    EXPECT_EQ(Red(100, 100), 255);
    EXPECT_EQ(Red(100, 44), 255);  // the top point
    // Between two points (36 degrees off the top), past the inner radius: empty.
    float a = (90 - 36) * 3.14159265f / 180;
    EXPECT_EQ(Red(100 + std::cos(a) * 45, 100 - std::sin(a) * 45), 0);

    shape(ShapeKind::Heart);
    EXPECT_EQ(Red(100, 100), 255);
    EXPECT_EQ(Red(70, 62), 255);    // a lobe
    EXPECT_EQ(Red(100, 45), 0);     // the dip between the lobes
    EXPECT_EQ(Red(100, 150), 255);  // near the tip
    EXPECT_EQ(Red(45, 150), 0);

    shape(ShapeKind::RoundedRect);
    EXPECT_EQ(Red(100, 100), 255);
    EXPECT_EQ(Red(43, 100), 255);
    EXPECT_EQ(Red(42, 42), 0);  // the rounded-off corner
    shape(ShapeKind::RoundedRect, 6);
    EXPECT_EQ(Red(100, 100), 0);
    EXPECT_EQ(Red(43, 100), 255);
    // No seams in the stroke: every pixel along the left side is lit.
    for (int y = 72; y < 128; ++y) EXPECT_EQ(Red(43, y), 255) << y;
}

TEST_F(Shapes, MaskDarkensAllButTheHole) {
    ShapeCmd bg;
    bg.kind = ShapeKind::Rect;
    bg.center = {100, 100};
    bg.size = {200, 200};
    list.Add(bg);
    MaskCmd m;
    m.color = {0, 0, 0, 0.5f};
    m.hole = MaskCmd::Hole::Circle;
    m.center = {120, 80};
    m.size = {60, 60};
    list.Add(m);
    Draw();
    EXPECT_EQ(Red(120, 80), 255);
    EXPECT_EQ(Red(120, 55), 255);
    EXPECT_NEAR(Red(10, 190), 128, 2);
    EXPECT_NEAR(Red(145, 55), 128, 2);  // box corner of the hole, outside the circle
    EXPECT_NEAR(Red(120, 115), 128, 2);
}

TEST_F(Shapes, CacheGroupIsDrawnOnceUntilItsVersionChanges) {
    auto build = [&](uint64_t version, float lineY) {
        list.Clear();
        list.BeginGroup(7, version);
        AddLine(list, {{20, lineY}, {180, lineY}}, 10, 4, 4);
        list.EndGroup();
        AddLine(list, {{100, 20}, {100, 180}}, 6, 4, 4, Color{1, 0, 0, 1});
    };
    build(1, 50);
    Draw();
    std::vector<Uint32> first(static_cast<Uint32*>(surface->pixels),
                              static_cast<Uint32*>(surface->pixels) + 40000);
    build(1, 50);
    Draw();
    EXPECT_EQ(renderer->GetStats().groupsDrawn, 1u);
    EXPECT_EQ(renderer->GetStats().groupsReused, 1u);
    EXPECT_TRUE(std::equal(first.begin(), first.end(), static_cast<Uint32*>(surface->pixels)));
    EXPECT_EQ(At(100, 100).r, 255);  // the line drawn after the group is on top
    EXPECT_EQ(At(100, 100).g, 0);
    // Same version, other content: the cache wins (that is the contract). A new version redraws.
    build(2, 150);
    Draw();
    EXPECT_EQ(renderer->GetStats().groupsDrawn, 2u);
    EXPECT_EQ(Red(40, 150), 255);
    EXPECT_EQ(Red(40, 50), 0);
}
