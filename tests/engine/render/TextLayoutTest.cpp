#include <gtest/gtest.h>

#include "engine/render/TextLayout.h"

using namespace engine;
using namespace engine::render;

namespace {

std::vector<std::string> Lines(const TextLayoutResult& r) {
    std::vector<std::string> out;
    for (const auto& l : r.lines) {
        std::string s;
        for (const auto& p : l.pieces) s += p.text;
        out.push_back(s);
    }
    return out;
}

TextLayoutResult Layout(std::string_view text, float maxWidth, std::string_view lang = "en") {
    FixedTextMetrics m(0.5f);  // 10 px per code point at size 20
    StyledText run{text, Color::White(), false};
    TextLayoutOptions o;
    o.fontSize = 20;
    o.maxWidth = maxWidth;
    o.wrap = true;
    o.language = lang;
    return LayoutText(std::span(&run, 1), o, m);
}

}  // namespace

TEST(TextLayout, WrapsAtSpacesAndBreaksOverlongWords) {
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    } cases[] = {
        {"one two three", 80, {"one two", "three"}},  // "one two" is 70 px
        {"one two three", 1000, {"one two three"}},
        {"one   two", 40, {"one", "two"}},                // spaces at a break vanish
        {"abcdefghij xy", 50, {"abcde", "fghij", "xy"}},  // no space to break at: cut the word
        {"first\nsecond line", 1000, {"first", "second line"}},
        {"a\n\nb", 1000, {"a", "", "b"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Lines(Layout(c.text, c.width)), c.lines) << c.text;
    }
}

TEST(TextLayout, JapaneseBreaksBetweenCharactersButNotBeforeClosingMarks) {
    // 4 characters per line at 40 px; "。" may not start a line, so it stays with its character.
    auto lines = Lines(Layout("日本語の文章です。改行", 40, "ja"));
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "日本語の");
    for (const auto& l : lines) {
        EXPECT_NE(l.rfind("。", 0), 0u) << "line starts with a closing mark: " << l;
    }
}

TEST(TextLayout, NeverSplitsADevanagariCluster) {
    // "क्षत्रिय" without spaces, forced to break: each line must end on a whole cluster.
    std::string word = "क्षत्रियक्षत्रिय";
    auto r = Layout(word, 30, "hi");
    ASSERT_GT(r.lines.size(), 1u);
    std::string joined;
    for (const auto& l : Lines(r)) {
        ASSERT_FALSE(l.empty());
        size_t i = 0;
        char32_t first = NextCodePoint(l, i);
        EXPECT_TRUE(IsClusterBoundary(U'क', first)) << "line starts inside a cluster";
        // The last code point of a line may not be a virama (it binds the next consonant).
        EXPECT_NE(l.substr(l.size() - 3), "\u094D");
        joined += l;
    }
    EXPECT_EQ(joined, word);
}

TEST(TextLayout, ColourRunsKeepTheirStyleAcrossLines) {
    FixedTextMetrics m(0.5f);
    StyledText runs[] = {{"red words ", Color{1, 0, 0, 1}, true}, {"and blue", Color{0, 0, 1, 1}, false}};
    TextLayoutOptions o;
    o.fontSize = 20;
    o.maxWidth = 140;
    o.wrap = true;
    auto r = LayoutText(runs, o, m);
    ASSERT_EQ(Lines(r), (std::vector<std::string>{"red words and", "blue"}));
    const auto& first = r.lines[0].pieces;
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].text, "red words ");
    EXPECT_TRUE(first[0].bold);
    EXPECT_EQ(first[1].color, (Color{0, 0, 1, 1}));
    EXPECT_FLOAT_EQ(first[1].x, 100);  // after ten characters of the red run
    EXPECT_FLOAT_EQ(r.lines[0].width, 130);
    EXPECT_EQ(r.lines[1].pieces[0].color, (Color{0, 0, 1, 1}));
    EXPECT_FLOAT_EQ(r.lineHeight, 24);
}
