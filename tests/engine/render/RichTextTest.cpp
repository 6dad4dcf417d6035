/*
 * Checks how markup is split into styled runs, how tags are stripped and how colour strings are
 * read. A helper turns the runs back into owned text with colour and weight, so expectations can
 * be written as plain lists. Tags that are malformed, unknown or unmatched must come through as
 * ordinary text.
 */
#include "engine/render/RichText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using namespace engine::render;

namespace {
struct Piece {
    std::string text;
    Color color;
    bool bold;
    bool operator==(const Piece&) const = default;
};
std::vector<Piece> Parse(std::string_view s, Color base = Color::White()) {
    std::vector<RichTextRun> runs;
    ParseRichText(s, base, false, runs);
    std::vector<Piece> out;
    // Runs carry Begin and End offsets, not text, so the pieces must be cut from the same string
    // that was parsed.
    for (auto& r : runs) out.push_back({std::string(s.substr(r.Begin, r.End - r.Begin)), r.color, r.bold});
    return out;
}
const Color kWhite = Color::White();
const Color kGreen = Color::Rgba8(0x2D, 0xD3, 0x00);
}  // namespace

TEST(RichText, ColourTagsNestAndClose) {
    EXPECT_EQ(
        Parse("Earn <color=#2DD300>$1</color> more"),
        (std::vector<Piece>{{"Earn ", kWhite, false}, {"$1", kGreen, false}, {" more", kWhite, false}}));
    // Closing the inner tag returns to the enclosing red, not to the base colour, so "c" is red
    // again. The last two digits of #0000FF80 are alpha: 0x80 = 128.
    EXPECT_EQ(Parse("<color=red>a<color=#0000FF80>b</color>c</color>d"),
              (std::vector<Piece>{{"a", {1, 0, 0, 1}, false},
                                  {"b", Color::Rgba8(0, 0, 255, 128), false},
                                  {"c", {1, 0, 0, 1}, false},
                                  {"d", kWhite, false}}));
    EXPECT_EQ(Parse("<b>x</b>y"), (std::vector<Piece>{{"x", kWhite, true}, {"y", kWhite, false}}));
    // A tag left open runs to the end; the base alpha still fades coloured parts.
    EXPECT_EQ(Parse("a<color=#2DD300>b", {1, 1, 1, 0.5f}),
              (std::vector<Piece>{{"a", {1, 1, 1, 0.5f}, false},
                                  {"b", {kGreen.r, kGreen.g, kGreen.b, 0.5f}, false}}));
}

TEST(RichText, BrokenOrUnknownTagsStayAsText) {
    // In the first string the opening tag is invalid, so its closing tag has nothing to close and
    // stays too.
    for (std::string s : {"a <color=#12>b</color>", "<color=#GGGGGG>x", "x < y > z", "5 <size=3>big</size>",
                          "tail </color>", "open <color=#2DD300", "<color=>x</color>"}) {
        EXPECT_EQ(StripRichText(s), s) << "nothing here is a valid tag: " << s;
    }
    // The first closing tag matches the open one and goes; the second has no partner left and is
    // kept.
    EXPECT_EQ(StripRichText("<color=#2DD300>ok</color> </color>"), "ok </color>");
}

TEST(RichText, ParseColorForms) {
    EXPECT_EQ(ParseColor("#FF000080"), Color::Rgba8(255, 0, 0, 128));
    // Lower-case digits are accepted, and six digits without alpha mean opaque.
    EXPECT_EQ(ParseColor("#ff0000"), (Color{1, 0, 0, 1}));
    EXPECT_EQ(ParseColor("\"lime\""), (Color{0, 1, 0, 1}));
    EXPECT_FALSE(ParseColor("#FF00"));
    EXPECT_FALSE(ParseColor("chartreuse-ish"));
}
