#include <gtest/gtest.h>

#include <map>
#include <string>

#include "SdlFixture.h"

using namespace engine;
using namespace engine::render;

using RendererCaches = SoftwareCanvas;

TEST_F(RendererCaches, CopiesUnusedForAWhileAreDropped) {
    // Small dots go out as cached, pre-tinted disc copies on the software renderer.
    auto dot = [&](Color c, float x) {
        ShapeCmd s;
        s.kind = ShapeKind::Circle;
        s.center = {x, 100};
        s.size = {20, 20};
        s.color = c;
        list.Add(s);
    };
    dot({1, 0, 0, 1}, 50);
    dot({0, 1, 0, 1}, 150);
    Draw();
    EXPECT_EQ(renderer->CachedCopies(), 2u);
    // One dot stays on screen, the other goes: only the shown one survives.
    list.Clear();
    dot({1, 0, 0, 1}, 50);
    for (int frame = 0; frame < 900; ++frame) Draw();
    EXPECT_EQ(renderer->CachedCopies(), 1u);
    EXPECT_GT(At(50, 100).r, 200);
}

TEST_F(RendererCaches, AGroupInsideAnEmptyClipStaysClippedAndSoDoesWhatFollows) {
    list.ClearColor = Color::Black();
    ShapeCmd square;
    square.kind = ShapeKind::Rect;
    square.center = {100, 100};
    square.size = {120, 120};
    square.color = Color::White();
    list.PushClip({0, 0, 0, 0});
    list.BeginGroup(7, 1);
    list.Add(square);
    list.EndGroup();
    square.center = {60, 60};
    square.size = {40, 40};
    list.Add(square);
    list.PopClip();
    Draw();
    EXPECT_EQ(Red(100, 100), 0);
    EXPECT_EQ(Red(60, 60), 0);
}

TEST_F(RendererCaches, AShadowFadesSmoothlyAcrossItsEdge) {
    ShapeCmd shadow;
    shadow.kind = ShapeKind::RoundedRect;
    shadow.center = {100, 100};
    shadow.size = {100, 100};
    shadow.cornerRadius = 20;
    shadow.blur = 40;
    shadow.color = Color::White();
    list.Add(shadow);
    Draw();
    EXPECT_GT(Red(100, 100), 250);
    EXPECT_GT(Red(128, 100), 245);        // more than half the blur inside the outline: full strength
    EXPECT_NEAR(Red(150, 100), 128, 30);  // on the outline: about half
    EXPECT_LT(Red(172, 100), 6);          // past the blur: nothing
    // Falls without steps or a rim, and the same all along a straight edge.
    for (int x = 101; x < 180; ++x) {
        EXPECT_LE(Red(x, 100), Red(x - 1, 100) + 1) << x;
        EXPECT_LE(Red(x, 100) - Red(x - 1, 100), 1) << x;
        EXPECT_NEAR(Red(x, 100), Red(x, 80), 3) << x;
    }
    // A round shadow: a radius of half the side.
    list.Clear();
    shadow.cornerRadius = 50;
    list.Add(shadow);
    Draw();
    EXPECT_LT(Red(140, 140), 90);  // the corner of the box, well outside the disc
    EXPECT_GT(Red(100, 100), 250);
}

TEST_F(RendererCaches, TheMemoryWindowsCountsFollowWhatIsHeld) {
    auto counts = [&] {
        std::map<std::string, platform::sdl::CacheCount> byName;
        for (const auto& c : renderer->CacheCounts()) byName[c.Name] = c;
        return byName;
    };
    ShapeCmd dot;
    dot.kind = ShapeKind::Circle;
    dot.center = {50, 100};
    dot.size = {20, 20};
    dot.color = {1, 0, 0, 1};
    list.Add(dot);
    TextRun runs[] = {{list.AddText("Hello"), Color::White(), false}};
    TextCmd t;
    t.runs = list.AddRuns(runs);
    t.box = {0, 150, 200, 100};
    t.fontSize = 30;
    std::copy_n("en", 3, t.language);
    list.Add(t);
    Draw();
    auto held = counts();
    EXPECT_EQ(held["Tinted discs"].Entries, renderer->CachedCopies());
    EXPECT_EQ(held["Tinted discs"].Entries, 1u);
    // A tinted copy is at least the disc's 20 x 20 pixels, four bytes each.
    EXPECT_GE(held["Tinted discs"].Bytes, 20u * 20u * 4u);
    EXPECT_EQ(held["Text textures"].Entries, renderer->Text().CachedTextures());
    EXPECT_GE(held["Text textures"].Entries, 1u);
    EXPECT_GT(held["Text textures"].Bytes, 0u);
    EXPECT_GE(held["Text layouts"].Entries, 1u);
    EXPECT_GE(held["Open fonts"].Entries, 1u);
    renderer->InvalidateCaches();
    held = counts();
    for (const char* name : {"Tinted discs", "Text textures", "Text layouts", "Sprites", "Discs"}) {
        EXPECT_EQ(held[name].Entries, 0u) << name;
        EXPECT_EQ(held[name].Bytes, 0u) << name;
    }
}

TEST_F(RendererCaches, BoardsInARowHoldABoundedNumberOfGroupTextures) {
    auto groups = [&] {
        for (const auto& c : renderer->CacheCounts())
            if (c.Name == std::string("Static groups")) return c.Entries;
        return size_t{0};
    };
    // One cached group per board, its own id and colour, as each level's board is.
    auto board = [&](uint64_t id, Color c) {
        list.Clear();
        ShapeCmd square;
        square.kind = ShapeKind::Rect;
        square.center = {100, 100};
        square.size = {120, 120};
        square.color = c;
        list.BeginGroup(id, 1);
        list.Add(square);
        list.EndGroup();
        for (int frame = 0; frame < 3; ++frame) Draw();
    };
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1};
    for (uint64_t id = 1; id <= 40; ++id) {
        board(id, id % 2 ? red : green);
        // A board that took the texture of the one before shows its own picture.
        EXPECT_EQ(At(100, 100).r > 200, id % 2 == 1) << id;
        EXPECT_EQ(At(100, 100).g > 200, id % 2 == 0) << id;
    }
    EXPECT_LE(groups(), 2u);
    // A board shown again after its texture went to another is drawn anew, not shown as the other.
    board(39, red);
    EXPECT_GT(At(100, 100).r, 200);
    EXPECT_LT(At(100, 100).g, 50);
    // Frames without any group let the cached ones go.
    list.Clear();
    for (int frame = 0; frame < 900; ++frame) Draw();
    EXPECT_EQ(groups(), 0u);
}
