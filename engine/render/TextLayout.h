#pragma once
// Line breaking for texts that must wrap, shared by the core (layout) and the front end (drawing).
// Breaks where there are spaces, at any character boundary in Japanese and Chinese, and never
// inside a grapheme cluster (a Devanagari consonant with its vowel signs and viramas stays whole).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/TextMetrics.h"

namespace engine::render {

struct StyledText {
    std::string_view text;  // UTF-8
    Color color;
    bool bold = false;
};

struct LaidOutPiece {
    std::string text;
    Color color;
    bool bold = false;
    size_t run = 0;  // the styled run it comes from
    float x = 0;     // from the line's left edge
    float width = 0;
};

struct LaidOutLine {
    std::vector<LaidOutPiece> pieces;
    float width = 0;
};

struct TextLayoutResult {
    std::vector<LaidOutLine> lines;
    float lineHeight = 0;  // baseline to baseline, line spacing applied
    float width = 0;       // of the widest line
    float Height() const { return lineHeight * static_cast<float>(lines.size()); }
};

struct TextLayoutOptions {
    float fontSize = 32;
    float maxWidth = 0;  // used when wrap is set
    bool wrap = false;
    float lineSpacing = 1;
    std::string_view language = "en";
};

// Lays out styled runs into lines: hard line breaks ('\n') always, soft ones when wrapping.
// A word wider than the box is broken at cluster boundaries rather than overflowing.
TextLayoutResult LayoutText(std::span<const StyledText> runs, const TextLayoutOptions& options,
                            ITextMetrics& metrics);

// Best fit: the largest whole font size from options.fontSize down to minFontSize at which the
// text fits the box (its width always, its height too when wrapping); minFontSize when none
// does. One box holds the longest of the translations this way.
float FitFontSize(std::span<const StyledText> runs, const TextLayoutOptions& options, Vec2 box,
                  float minFontSize, ITextMetrics& metrics);

// Decodes one code point at offset i and advances i; invalid bytes become U+FFFD.
char32_t NextCodePoint(std::string_view utf8, size_t& i);

// True when a line may break between the two code points without splitting a cluster.
bool IsClusterBoundary(char32_t before, char32_t after);
// True when a line may break between them in wrapped text of that language (spaces are handled apart).
bool IsLineBreakAllowed(char32_t before, char32_t after, std::string_view language);

}  // namespace engine::render
