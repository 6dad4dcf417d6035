#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace engine::render {

char32_t NextCodePoint(std::string_view s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra == 0) {
        ++i;
        return c;
    }
    if (extra < 0 || i + extra >= s.size()) {
        ++i;
        return U'\uFFFD';
    }
    char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k <= extra; ++k) {
        unsigned char b = byte(i + k);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return U'\uFFFD';
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    i += extra + 1;
    return cp;
}

namespace {

bool IsCombining(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) ||  // Latin/Cyrillic combining diacritics
           (c >= 0x0900 && c <= 0x0903) ||  // Devanagari candrabindu, anusvara, visarga
           (c >= 0x093A && c <= 0x093C) ||  // nukta and friends
           (c >= 0x093E && c <= 0x094F) ||  // vowel signs, virama
           (c >= 0x0951 && c <= 0x0957) || (c >= 0x0962 && c <= 0x0963) ||
           (c >= 0x1160 && c <= 0x11FF) ||  // Hangul medial and final jamo
           (c >= 0x3099 && c <= 0x309A) ||  // kana voicing marks
           c == 0x200C || c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F);
}

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

// Han, kana and fullwidth forms: lines may break between any two of them.
bool IsIdeographic(char32_t c) {
    return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF01 && c <= 0xFF60) || (c >= 0x3000 && c <= 0x303F);
}

// Characters a line must not start with (closing marks, small kana, prolonged sound mark).
bool NoBreakBefore(char32_t c) {
    static constexpr std::u32string_view kList =
        U"、。，．・：；？！ー〜）」』】〕〉》’”ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ!),.:;?%";
    return kList.find(c) != std::u32string_view::npos;
}
// Characters a line must not end with (opening marks).
bool NoBreakAfter(char32_t c) {
    static constexpr std::u32string_view kList = U"（「『【〔〈《‘“([";
    return kList.find(c) != std::u32string_view::npos;
}

struct Span {
    size_t begin, end;  // bytes in the joined text
};

}  // namespace

bool IsClusterBoundary(char32_t before, char32_t after) {
    if (IsCombining(after)) return false;
    if (before == 0x094D || before == 0x200D) return false;  // virama / ZWJ bind the next consonant
    return true;
}

bool IsLineBreakAllowed(char32_t before, char32_t after, std::string_view /*language*/) {
    if (!IsClusterBoundary(before, after)) return false;
    if (IsSpace(before) && !IsSpace(after)) return true;
    if (!(IsIdeographic(before) || IsIdeographic(after))) return false;
    if (IsSpace(after)) return false;
    return !NoBreakBefore(after) && !NoBreakAfter(before);
}

TextLayoutResult LayoutText(std::span<const StyledText> runs, const TextLayoutOptions& options,
                            ITextMetrics& metrics) {
    TextLayoutResult result;
    result.lineHeight = metrics.LineHeight(options.fontSize) * options.lineSpacing;

    std::string text;
    std::vector<size_t> runEnds;
    for (const auto& r : runs) {
        text.append(r.text);
        runEnds.push_back(text.size());
    }
    auto runAt = [&](size_t byte) {
        return static_cast<size_t>(std::upper_bound(runEnds.begin(), runEnds.end(), byte) - runEnds.begin());
    };
    // Width of a range, measured piece by piece where the style changes.
    auto measure = [&](size_t b, size_t e) {
        float w = 0;
        while (b < e) {
            size_t r = runAt(b);
            size_t pe = std::min(e, runEnds[r]);
            w += metrics.MeasureWidth(std::string_view(text).substr(b, pe - b), options.fontSize,
                                      runs[r].bold, options.language);
            b = pe;
        }
        return w;
    };
    auto trimEnd = [&](size_t b, size_t e) {
        while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
        return e;
    };
    auto emit = [&](size_t b, size_t e) {
        e = trimEnd(b, e);
        LaidOutLine line;
        float x = 0;
        while (b < e) {
            size_t r = runAt(b);
            size_t pe = std::min(e, runEnds[r]);
            LaidOutPiece piece;
            piece.text = text.substr(b, pe - b);
            piece.color = runs[r].color;
            piece.bold = runs[r].bold;
            piece.run = r;
            piece.x = x;
            piece.width = metrics.MeasureWidth(piece.text, options.fontSize, piece.bold, options.language);
            x += piece.width;
            if (!piece.text.empty()) line.pieces.push_back(std::move(piece));
            b = pe;
        }
        line.width = x;
        result.width = std::max(result.width, x);
        result.lines.push_back(std::move(line));
    };

    // Paragraphs split at hard breaks; each wraps on its own.
    std::vector<Span> paragraphs;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\n') {
            paragraphs.push_back({start, i});
            start = i + 1;
        }
    }

    for (const auto& para : paragraphs) {
        if (!options.wrap || options.maxWidth <= 0) {
            emit(para.begin, para.end);
            continue;
        }
        // Break opportunities (byte offsets where a new line may begin) and cluster boundaries.
        std::vector<size_t> breaks, clusters;
        char32_t prev = 0;
        for (size_t i = para.begin; i < para.end;) {
            size_t at = i;
            char32_t cp = NextCodePoint(text, i);
            if (at > para.begin) {
                if (IsLineBreakAllowed(prev, cp, options.language)) breaks.push_back(at);
                if (IsClusterBoundary(prev, cp)) clusters.push_back(at);
            }
            prev = cp;
        }
        breaks.push_back(para.end);
        clusters.push_back(para.end);

        size_t lineStart = para.begin;
        size_t bi = 0;
        while (lineStart < para.end) {
            // Greedy: the last break whose line still fits.
            size_t best = 0;
            while (bi < breaks.size() && breaks[bi] <= lineStart) ++bi;
            size_t k = bi;
            for (; k < breaks.size(); ++k) {
                if (measure(lineStart, trimEnd(lineStart, breaks[k])) > options.maxWidth) break;
                best = breaks[k];
            }
            if (best == 0) {
                // Not even one word fits: cut it at the last cluster boundary that fits (at least one
                // cluster).
                size_t limit = k < breaks.size() ? breaks[k] : para.end;
                auto c = std::upper_bound(clusters.begin(), clusters.end(), lineStart);
                best = *c;
                for (++c; c != clusters.end() && *c <= limit; ++c) {
                    if (measure(lineStart, trimEnd(lineStart, *c)) > options.maxWidth) break;
                    best = *c;
                }
            }
            emit(lineStart, best);
            lineStart = best;
            while (lineStart < para.end && (text[lineStart] == ' ' || text[lineStart] == '\t')) ++lineStart;
        }
        if (para.begin == para.end) emit(para.begin, para.end);
    }
    return result;
}

float FitFontSize(std::span<const StyledText> runs, const TextLayoutOptions& options, Vec2 box,
                  float minFontSize, ITextMetrics& metrics) {
    auto fits = [&](float size) {
        TextLayoutOptions o = options;
        o.fontSize = size;
        o.maxWidth = box.x;
        TextLayoutResult r = LayoutText(runs, o, metrics);
        // Half a pixel of slack: measured widths are sums of rounded advances.
        return r.width <= box.x + 0.5f && r.Height() <= box.y + 0.5f;
    };
    float top = options.fontSize;
    if (!(minFontSize > 0) || minFontSize >= top || fits(top)) return top;
    // Whole sizes (fonts are rasterised at whole pixel sizes), searched by halving.
    int lo = static_cast<int>(std::ceil(minFontSize)), hi = static_cast<int>(std::floor(top));
    if (hi < lo || !fits(static_cast<float>(lo))) return minFontSize;
    while (lo < hi) {
        int mid = lo + (hi - lo + 1) / 2;
        if (fits(static_cast<float>(mid)))
            lo = mid;
        else
            hi = mid - 1;
    }
    return static_cast<float>(lo);
}

}  // namespace engine::render
