/*
 * Resolves each face to a font file once, in the constructor, and opens sizes and weights lazily
 * after that. Measuring text runs through SplitByFace, which picks faces by asking Covers, and
 * then RunWidth, which gets its font from Font and adds up per run. Three caches carry the cost:
 * open fonts, glyph coverage per codepoint and run widths. They are filled by the query methods
 * without a lock, so calls must not overlap across threads.
 */
#include "platform/sdl/FontLibrary.h"

#include <fontconfig/fontconfig.h>

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/render/TextLayout.h"

namespace platform::sdl {

namespace {

// The table of these is indexed by the integer value of Face, so its rows must stay in the order
// of that enum.
struct FaceSpec {
    const char* family;
    const char* script;  // HarfBuzz script for shaping, or null to let it guess
};
// Latin also carries Cyrillic and the currency signs; the CJK collection holds Japanese at face 0
// and Korean at face 1, which fontconfig reports as the index.
constexpr FaceSpec kSpecs[kFaceCount] = {
    {"Noto Sans", nullptr},        {"Noto Sans Devanagari", "Deva"}, {"Noto Sans CJK JP", nullptr},
    {"Noto Sans CJK KR", nullptr}, {"Material Icons", nullptr},
};

// Returns the file of exactly this family, or an empty path when fontconfig only has a substitute.
std::pair<std::string, long> FindFamily(const char* family, bool bold) {
    std::pair<std::string, long> result{"", 0};
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    // Fontconfig expects both substitutions on a pattern before it is matched; they apply the
    // configured rules and fill in the properties left unset.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult res;
    FcPattern* match = FcFontMatch(nullptr, pattern, &res);
    if (match) {
        FcChar8* file = nullptr;
        FcChar8* found = nullptr;
        int index = 0;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
            FcPatternGetString(match, FC_FAMILY, 0, &found) == FcResultMatch &&
            std::string_view(reinterpret_cast<const char*>(found)) == family) {
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            // The file name points into match, so it is copied into the result before the pattern
            // is destroyed.
            result = {reinterpret_cast<const char*>(file), index};
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return result;
}

// True for ASCII digits, spaces and punctuation and for U+2000 to U+206F: characters that may stay
// in the face of the text before them instead of starting a new run.
bool IsNeutral(char32_t c) {
    return c < 0x80 ? !((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) : (c >= 0x2000 && c <= 0x206F);
}

}  // namespace

const char* FaceName(Face f) {
    switch (f) {
        case Face::Latin:
            return "Latin";
        case Face::Devanagari:
            return "Devanagari";
        case Face::Japanese:
            return "Japanese";
        case Face::Korean:
            return "Korean";
        case Face::Icons:
            return "Icons";
    }
    return "?";
}

// Covers the private-use block of the basic plane only; private codepoints in the higher planes
// count as ordinary text.
bool IsPrivateUse(char32_t cp) {
    return cp >= 0xE000 && cp <= 0xF8FF;
}

FontLibrary::FontLibrary(std::string iconFont) {
    if (!FcInit()) engine::log::Warn("fontconfig failed to initialise; text will not show");
    for (int f = 0; f < kFaceCount; ++f) {
        if (static_cast<Face>(f) == Face::Icons) {
            // One weight; a bold icon would only be smeared.
            if (iconFont.empty()) iconFont = FindFamily(kSpecs[f].family, false).first;
            std::error_code ec;
            // A path given by the caller is not replaced by a fontconfig lookup when it is wrong.
            // The error code overload keeps a failed check from throwing.
            if (!iconFont.empty() && std::filesystem::is_regular_file(iconFont, ec))
                _files[f][0] = _files[f][1] = {iconFont, 0};
            else
                engine::log::Error(fmt::format("icon font \"{}\" not found{}; icons will not show",
                                               kSpecs[f].family, iconFont.empty() ? "" : " at " + iconFont));
            continue;
        }
        for (int b = 0; b < 2; ++b) {
            auto [path, index] = FindFamily(kSpecs[f].family, b == 1);
            _files[f][b] = {path, index};
        }
        if (_files[f][0].path.empty()) {
            engine::log::Warn(fmt::format("font \"{}\" is not installed; its texts draw with what is there",
                                          kSpecs[f].family));
        } else if (_files[f][1].path.empty()) {
            // Font recognises this case by the equal paths and turns on the bold style.
            _files[f][1] = _files[f][0];  // synthesised bold
        }
    }
    // Anything rather than nothing: fall back to whatever fontconfig offers for sans-serif.
    if (_files[0][0].path.empty()) {
        // Here the family name is not compared, so a substitute is welcome. Only the Latin slot is
        // filled, and since that face comes first in each order of SplitByFace, it also takes text
        // no face covers.
        FcPattern* p = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
        FcConfigSubstitute(nullptr, p, FcMatchPattern);
        FcDefaultSubstitute(p);
        FcResult res;
        if (FcPattern* m = FcFontMatch(nullptr, p, &res)) {
            FcChar8* file = nullptr;
            if (FcPatternGetString(m, FC_FILE, 0, &file) == FcResultMatch)
                _files[0][0] = _files[0][1] = {reinterpret_cast<const char*>(file), 0};
            FcPatternDestroy(m);
        }
        FcPatternDestroy(p);
    }
}

FontLibrary::~FontLibrary() {
    // Pointers returned by Font are owned here and die with the library, which has to go before
    // TTF_Quit. Entries may be null, since failed lookups are cached too.
    for (auto& [key, font] : _fonts)
        if (font) TTF_CloseFont(font);
}

int FontLibrary::PixelSize(float fontSize) {
    // Rounds to the nearest whole pixel and stays within 1 to 1000: 12.5 becomes 13 and 0.2
    // becomes 1. Nearby sizes thus share one open font.
    return std::clamp(static_cast<int>(std::lround(fontSize)), 1, 1000);
}

TTF_Font* FontLibrary::Font(Face f, int pixelSize, bool bold) {
    auto key = std::make_tuple(static_cast<int>(f), pixelSize, bold);
    auto it = _fonts.find(key);
    if (it != _fonts.end()) return it->second;
    const FileRef& ref = _files[static_cast<int>(f)][bold];
    TTF_Font* font = nullptr;
    if (!ref.path.empty()) {
        font = TTF_OpenFontIndex(ref.path.c_str(), pixelSize, ref.index);
        if (!font) {
            engine::log::Warn(fmt::format("cannot open font {}: {}", ref.path, TTF_GetError()));
        } else {
            TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
            if (kSpecs[static_cast<int>(f)].script)
                TTF_SetFontScriptName(font, kSpecs[static_cast<int>(f)].script);
            // The same file for both weights means there is no separate bold cut, so SDL_ttf
            // thickens the regular one.
            if (bold && f != Face::Icons && ref.path == _files[static_cast<int>(f)][0].path)
                TTF_SetFontStyle(font, TTF_STYLE_BOLD);
        }
    }
    // A null is stored as well, so a font that fails to open is tried and logged once per face,
    // size and weight.
    _fonts.emplace(key, font);
    return font;
}

// The first question about a codepoint probes all faces and stores the answers in one byte; later
// ones only test a bit. If just Latin and Korean have it, the byte is 0x80 + 0x01 + 0x08 = 0x89.
// Bit 7 marks the entry as known, so at most seven faces fit. Only the regular weight is probed,
// and bold is taken to match it.
bool FontLibrary::Covers(Face f, char32_t cp) {
    uint8_t& bits = _coverage[cp];
    if (!(bits & 0x80)) {
        bits = 0x80;
        for (int k = 0; k < kFaceCount; ++k) {
            TTF_Font* probe = Font(static_cast<Face>(k), 16, false);
            if (probe && TTF_GlyphIsProvided32(probe, cp)) bits |= static_cast<uint8_t>(1u << k);
        }
    }
    return bits & (1u << static_cast<int>(f));
}

// Walks the text once, and the runs it leaves adjoin and span the whole string. For "A한!" in "ko",
// A opens a Latin run; if Latin lacks 한, Korean comes next and opens a second; the neutral "!"
// then stays there if Korean has it, giving bytes 0 to 1 and 1 to 5.
void FontLibrary::SplitByFace(std::string_view s, std::string_view language, std::vector<FaceRun>& out) {
    out.clear();
    Face order[kFaceCount - 1];  // the text faces; icons go by codepoint alone
    if (language == "ko") {
        order[0] = Face::Latin, order[1] = Face::Korean, order[2] = Face::Japanese,
        order[3] = Face::Devanagari;
    } else if (language == "hi") {
        order[0] = Face::Latin, order[1] = Face::Devanagari, order[2] = Face::Japanese,
        order[3] = Face::Korean;
    } else {
        order[0] = Face::Latin, order[1] = Face::Japanese, order[2] = Face::Korean,
        order[3] = Face::Devanagari;
    }
    // Hindi words stay in the Devanagari face as a whole, including Latin-range punctuation.
    char32_t prev = 0;
    for (size_t i = 0; i < s.size();) {
        size_t at = i;
        char32_t cp = engine::render::NextCodePoint(s, i);
        bool haveRun = !out.empty();
        Face face = haveRun ? out.back().face : order[0];
        // Without the icon font an icon draws nothing, never a text face's empty box.
        bool icon = IsPrivateUse(cp);
        // A codepoint that continues a cluster stays with its base even if the face lacks it,
        // because shaping needs the whole cluster in one run. Nothing but another icon joins an
        // icon run.
        bool stay = haveRun && !icon && face != Face::Icons &&
                    (!engine::render::IsClusterBoundary(prev, cp) || (IsNeutral(cp) && Covers(face, cp)));
        if (icon) {
            face = Face::Icons;
        } else if (!stay) {
            // The face to use if none in the order covers the codepoint: the current text face, or
            // Latin at the start and after an icon.
            face = haveRun && out.back().face != Face::Icons ? out.back().face : order[0];
            for (Face f : order) {
                if (Covers(f, cp)) {
                    face = f;
                    break;
                }
            }
        }
        if (haveRun && out.back().face == face)
            out.back().end = i;
        else
            out.push_back({face, at, i});
        prev = cp;
    }
}

// The text ends at a NUL, followed by one byte of face, one of weight and then the size, so "Hi"
// in regular Latin at 24 ends in NUL, 0, "r24". Earlier contents of key are replaced, so a buffer
// can be reused.
void MakeRunKey(std::string& key, std::string_view utf8, Face f, bool bold, int pixelSize) {
    key.assign(utf8);
    key.push_back('\0');
    key.push_back(static_cast<char>(f));
    key.push_back(bold ? 'b' : 'r');
    key.append(std::to_string(pixelSize));
}

float FontLibrary::RunWidth(Face f, std::string_view utf8, int pixelSize, bool bold) {
    std::string key;
    MakeRunKey(key, utf8, f, bold, pixelSize);
    auto it = _widths.find(key);
    if (it != _widths.end()) return it->second;
    int w = 0, h = 0;
    TTF_Font* font = Font(f, pixelSize, bold);
    if (font && !utf8.empty()) {
        // The view need not end in a NUL, which the C call requires, hence the copy.
        std::string text(utf8);
        if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) w = 0;
    }
    // The cache is dropped whole once it exceeds 20000 entries, which bounds memory without
    // tracking use; dropped widths are simply measured again.
    if (_widths.size() > 20000) _widths.clear();
    _widths.emplace(std::move(key), static_cast<float>(w));
    return static_cast<float>(w);
}

float FontLibrary::MeasureWidth(std::string_view utf8, float fontSize, bool bold) {
    // "en" takes the default order of SplitByFace, so characters shared by the Japanese and Korean
    // faces are measured in the Japanese one.
    return MeasureWidth(utf8, fontSize, bold, "en");
}

float FontLibrary::MeasureWidth(std::string_view utf8, float fontSize, bool bold, std::string_view language) {
    std::vector<FaceRun> runs;
    SplitByFace(utf8, language, runs);
    int px = PixelSize(fontSize);
    float w = 0;
    // Each run is measured on its own, so no kerning is counted across a change of face.
    for (const auto& r : runs) w += RunWidth(r.face, utf8.substr(r.begin, r.end - r.begin), px, bold);
    return w;
}

// The regular Latin face sets the line height whatever the text contains, so lines in mixed
// scripts keep an even pitch. Without that face a size of 20 gives 24.
float FontLibrary::LineHeight(float fontSize) {
    TTF_Font* f = Font(Face::Latin, PixelSize(fontSize), false);
    return f ? static_cast<float>(TTF_FontLineSkip(f)) : fontSize * 1.2f;
}

}  // namespace platform::sdl
