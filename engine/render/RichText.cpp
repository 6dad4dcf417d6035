/*
 * Turns text with colour and bold tags into styled slices and packs them into a draw list. The
 * parser walks the text once, ending a slice at each tag it accepts, and stores byte offsets
 * rather than characters. Packing cuts those offsets out of the text again, so it needs the same
 * text that was parsed. Stripping tags runs the same parser and joins the slices, so shown and
 * stripped text agree on what counts as a tag.
 */
#include "engine/render/RichText.h"

#include <array>
#include <utility>

namespace engine::render {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

struct NamedColor {
    std::string_view name;
    uint32_t rgba;
};
// The names rich text commonly accepts.
constexpr std::array kNamed = {
    NamedColor{"aqua", 0x00ffffff},      NamedColor{"black", 0x000000ff},
    NamedColor{"blue", 0x0000ffff},      NamedColor{"brown", 0xa52a2aff},
    NamedColor{"cyan", 0x00ffffff},      NamedColor{"darkblue", 0x0000a0ff},
    NamedColor{"fuchsia", 0xff00ffff},   NamedColor{"green", 0x008000ff},
    NamedColor{"grey", 0x808080ff},      NamedColor{"gray", 0x808080ff},
    NamedColor{"lightblue", 0xadd8e6ff}, NamedColor{"lime", 0x00ff00ff},
    NamedColor{"magenta", 0xff00ffff},   NamedColor{"maroon", 0x800000ff},
    NamedColor{"navy", 0x000080ff},      NamedColor{"olive", 0x808000ff},
    NamedColor{"orange", 0xffa500ff},    NamedColor{"purple", 0x800080ff},
    NamedColor{"red", 0xff0000ff},       NamedColor{"silver", 0xc0c0c0ff},
    NamedColor{"teal", 0x008080ff},      NamedColor{"white", 0xffffffff},
    NamedColor{"yellow", 0xffff00ff},
};

Color FromRgba(uint32_t v) {
    // Red sits in the top byte and alpha in the lowest: 0xffa500ff gives 255, 165, 0, 255.
    return Color::Rgba8(static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16),
                        static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v));
}

struct Style {
    Color color;
    bool bold;
};

}  // namespace

std::optional<Color> ParseColor(std::string_view value) {
    // The size check keeps a lone quote from serving as both its opening and closing mark.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (!value.empty() && value[0] == '#') {
        std::string_view hex = value.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        uint32_t v = 0;
        for (char c : hex) {
            int d = HexDigit(c);
            if (d < 0) return std::nullopt;
            v = (v << 4) | static_cast<uint32_t>(d);
        }
        // Six digits carry no alpha, so an opaque byte is appended: #ff8000 becomes 0xff8000ff.
        if (hex.size() == 6) v = (v << 8) | 0xff;
        return FromRgba(v);
    }
    for (const auto& n : kNamed)
        if (EqualsNoCase(value, n.name)) return FromRgba(n.rgba);
    return std::nullopt;
}

// Slices come out in text order without overlap, and the gaps between them are the accepted tags.
// "a<b>c</b>" gives [0, 1) in the base style and [4, 5) in bold.
void ParseRichText(std::string_view text, Color base, bool bold, std::vector<RichTextRun>& out) {
    out.clear();
    // Small fixed stacks: deeper nesting than this is not text anyone writes; extra opens stay text.
    constexpr size_t kMaxDepth = 16;
    std::array<Color, kMaxDepth> colors{};
    size_t colorDepth = 0;
    int boldDepth = 0;
    auto current = [&]() -> Style {
        Color c = base;
        // Only the innermost colour counts; enclosing tags do not blend in. Its alpha is
        // multiplied by the base alpha, so 0.5 under a base of 0.5 draws at 0.25.
        if (colorDepth > 0) {
            Color t = colors[colorDepth - 1];
            c = {t.r, t.g, t.b, t.a * base.a};
        }
        return {c, bold || boldDepth > 0};
    };

    size_t runStart = 0;
    Style runStyle = current();
    auto closeRun = [&](size_t end) {
        // Adjacent tags, or a tag at either end of the text, leave an empty slice, which is
        // dropped.
        if (end > runStart)
            out.push_back(
                {static_cast<uint32_t>(runStart), static_cast<uint32_t>(end), runStyle.color, runStyle.bold});
    };

    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        size_t close = text.find('>', i + 1);
        size_t nextOpen = text.find('<', i + 1);
        // Another '<' before the next '>' means this one opens nothing: in "1 < 2 <b>x</b>" the
        // first stays text and the scan still finds <b>.
        if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close)) {
            ++i;  // no tag here: the '<' is text
            continue;
        }
        std::string_view tag = text.substr(i + 1, close - i - 1);
        bool consumed = false;
        if (tag.starts_with("color=")) {
            // An unreadable colour or a seventeenth nested one leaves the tag unconsumed and the
            // stack untouched.
            if (auto c = ParseColor(tag.substr(6)); c && colorDepth < kMaxDepth) {
                closeRun(i);
                colors[colorDepth++] = *c;
                consumed = true;
            }
        } else if (tag == "/color") {
            if (colorDepth > 0) {
                closeRun(i);
                --colorDepth;
                consumed = true;
            }
        } else if (tag == "b") {
            closeRun(i);
            // Bold needs no stack because every level looks alike; a count keeps the text bold
            // until the outermost </b>.
            ++boldDepth;
            consumed = true;
        } else if (tag == "/b") {
            if (boldDepth > 0) {
                closeRun(i);
                --boldDepth;
                consumed = true;
            }
        }
        // The current slice stays open, so the rejected tag's characters become part of it.
        if (!consumed) {
            ++i;
            continue;
        }
        i = close + 1;
        runStart = i;
        // The style is sampled after the tag has changed the depths, and holds until the next
        // accepted tag.
        runStyle = current();
    }
    closeRun(text.size());
}

std::string StripRichText(std::string_view text) {
    std::vector<RichTextRun> runs;
    // The colour and weight passed here don't matter, as just the offsets are read.
    ParseRichText(text, Color::White(), false, runs);
    std::string out;
    for (const auto& r : runs) out.append(text.substr(r.Begin, r.End - r.Begin));
    return out;
}

Range AddRichText(DrawList& list, std::string_view text, std::span<const RichTextRun> runs,
                  std::vector<TextRun>& scratch) {
    scratch.clear();
    for (const auto& r : runs)
        scratch.push_back({list.AddText(text.substr(r.Begin, r.End - r.Begin)), r.color, r.bold});
    return list.AddRuns(scratch);
}

}  // namespace engine::render
