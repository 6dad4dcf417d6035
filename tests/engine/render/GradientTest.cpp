/*
 * Checks a gradient's colour at, between and outside its keys, and that a DrawList returns the
 * points and text stored in it until it is cleared.
 */
#include <gtest/gtest.h>

#include "engine/render/DrawList.h"

using namespace engine;
using namespace engine::render;

TEST(Gradient, EvaluatesAtKeysBetweenAndBeyond) {
    Gradient g;
    g.colorKeys = {{{1, 0, 0, 1}, 0.0f}, {{0, 1, 0, 1}, 0.5f}, {{0, 0, 1, 1}, 1.0f}};
    g.alphaKeys = {{1.0f, 0.0f}, {0.0f, 1.0f}};
    EXPECT_EQ(g.Evaluate(0), (Color{1, 0, 0, 1}));
    // The colour key here has alpha 1, yet 0.5 is expected: alpha comes from its own keys, halfway
    // from 1 to 0.
    EXPECT_EQ(g.Evaluate(0.5f), (Color{0, 1, 0, 0.5f}));
    // 0.25 is midway between the red and green keys, so both are 0.5, while alpha has fallen a
    // quarter of its way to 0.75.
    Color q = g.Evaluate(0.25f);
    EXPECT_FLOAT_EQ(q.r, 0.5f);
    EXPECT_FLOAT_EQ(q.g, 0.5f);
    EXPECT_FLOAT_EQ(q.a, 0.75f);
    EXPECT_EQ(g.Evaluate(2), (Color{0, 0, 1, 0}));
    EXPECT_EQ(g.Evaluate(-1), (Color{1, 0, 0, 1}));
}

TEST(DrawList, ArenasKeepDataAndClearKeepsNothing) {
    DrawList list;
    Vec2 pts[] = {{0, 0}, {10, 0}, {10, 10}};
    PolylineCmd line;
    line.points = list.AddPoints(pts);
    list.Add(line);
    TextRun runs[] = {{list.AddText("Hello "), Color::White(), false},
                      {list.AddText("world"), Color{1, 0, 0, 1}, true}};
    TextCmd text;
    text.runs = list.AddRuns(runs);
    list.Add(text);
    ASSERT_EQ(list.Items().size(), 2u);
    EXPECT_EQ(list.Points(list.Polyline(0).points).size(), 3u);
    EXPECT_EQ(list.PlainText(list.Text(0)), "Hello world");
    list.Clear();
    EXPECT_TRUE(list.Items().empty());
}
