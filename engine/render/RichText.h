#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine::render {

// A slice [Begin, End) of the source text drawn in one style.
struct RichTextRun {
    uint32_t Begin = 0;
    uint32_t End = 0;
    Color color;
    bool bold = false;
};

// "#RRGGBB", "#RRGGBBAA" or a colour name ("red", "lime", ...); nothing when malformed.
std::optional<Color> ParseColor(std::string_view value);

// Splits text with <color=...>...</color> and <b>...</b> tags into styled slices. Tags nest;
// a tag left open runs to the end; an unknown, malformed or unmatched tag stays as text.
// A tag colour keeps the base alpha as a factor, so fading the text fades coloured parts too.
void ParseRichText(std::string_view text, Color base, bool bold, std::vector<RichTextRun>& out);

// The text as shown: tags removed.
std::string StripRichText(std::string_view text);

// Copies the runs into a draw list; scratch is reused to stay allocation-free.
Range AddRichText(DrawList& list, std::string_view text, std::span<const RichTextRun> runs,
                  std::vector<TextRun>& scratch);

}  // namespace engine::render
