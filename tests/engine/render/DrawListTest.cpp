/*
 * Checks that DrawList::SameItem judges two items by their content. Each case builds one item in
 * each of two lists, the second with filler stored ahead of it, so equal items refer to different
 * offsets. The small helpers store text, points or a path in the list first, then put the returned
 * reference into a command and add that.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/DrawList.h"

using namespace engine;
using namespace engine::render;

namespace {
// A list whose arenas hold `padding` bytes of text and points before the item, so equal items
// sit at other offsets.
DrawList WithItem(int padding, const std::function<void(DrawList&)>& add) {
    DrawList list;
    std::string filler(static_cast<size_t>(padding), 'x');
    list.AddText(filler);
    list.AddString(filler);
    Vec2 pad[3] = {};
    TextRun run;
    // With padding 0 this is skipped; otherwise three points and one run go in whatever the
    // padding, enough to shift the references stored after them.
    if (padding > 0) {
        list.AddPoints(pad);
        list.AddRuns(std::span(&run, 1));
    }
    // The filler fills arenas but adds no item, so the first thing add draws is item 0, the index
    // the test compares.
    add(list);
    return list;
}

// Text goes in before its run, and the run before the command, because each one holds the
// reference returned by the step before.
void Label(DrawList& l, const char* text, Color color) {
    TextRun run{l.AddText(text), color};
    TextCmd t;
    t.runs = l.AddRuns(std::span(&run, 1));
    t.box = {0, 0, 100, 20};
    l.Add(t);
}

void Line(DrawList& l, float endX) {
    Vec2 pts[] = {{0, 0}, {endX, 0}};
    PolylineCmd p;
    p.points = l.AddPoints(pts);
    l.Add(p);
}

// The path is stored with AddString, not AddText, which is why WithItem pads both.
void Picture(DrawList& l, const char* path) {
    SpriteCmd s;
    s.sprite = l.AddString(path);
    s.size = {10, 10};
    l.Add(s);
}
}  // namespace

TEST(DrawListSameItem, ComparesWhatIsDrawnNotWhereItSitsInTheArenas) {
    struct Case {
        const char* what;
        std::function<void(DrawList&)> a, b;
        bool same;
    };
    const Case cases[] = {
        {"same text", [](DrawList& l) { Label(l, "Level 2", Color::White()); },
         [](DrawList& l) { Label(l, "Level 2", Color::White()); }, true},
        {"other text", [](DrawList& l) { Label(l, "Level 2", Color::White()); },
         [](DrawList& l) { Label(l, "Level 3", Color::White()); }, false},
        {"other colour", [](DrawList& l) { Label(l, "Level 2", Color::White()); },
         [](DrawList& l) { Label(l, "Level 2", Color::Black()); }, false},
        {"same line", [](DrawList& l) { Line(l, 5); }, [](DrawList& l) { Line(l, 5); }, true},
        {"line moved", [](DrawList& l) { Line(l, 5); }, [](DrawList& l) { Line(l, 6); }, false},
        {"same sprite", [](DrawList& l) { Picture(l, "Sprites/Coin"); },
         [](DrawList& l) { Picture(l, "Sprites/Coin"); }, true},
        {"other sprite", [](DrawList& l) { Picture(l, "Sprites/Coin"); },
         [](DrawList& l) { Picture(l, "Sprites/Heart"); }, false},
        {"line and text", [](DrawList& l) { Line(l, 5); },
         [](DrawList& l) { Label(l, "Level 2", Color::White()); }, false},
    };
    for (const Case& c : cases) {
        // Offsets differ by 7 characters between the lists, so a comparison of raw references
        // would fail the "same" cases.
        DrawList a = WithItem(0, c.a), b = WithItem(7, c.b);
        EXPECT_EQ(DrawList::SameItem(a, 0, b, 0), c.same) << c.what;
    }
}
