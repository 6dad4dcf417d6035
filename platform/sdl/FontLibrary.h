#pragma once
// The game's fonts: found with fontconfig, chosen per run of text by glyph coverage, measured
// and shaped by SDL2_ttf (HarfBuzz). Implements the core's text metrics with the real fonts.
#include <SDL_ttf.h>

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/TextMetrics.h"

namespace platform::sdl {

// Icons: the icon font, which holds private-use codepoints only; no other face draws those.
enum class Face : uint8_t { Latin, Devanagari, Japanese, Korean, Icons };
inline constexpr int kFaceCount = 5;
bool IsPrivateUse(char32_t cp);
const char* FaceName(Face f);

// Cache key of one run of text drawn or measured with a face, weight and size.
void MakeRunKey(std::string& key, std::string_view utf8, Face f, bool bold, int pixelSize);

struct FaceRun {
    Face face;
    size_t begin, end;  // bytes
};

class FontLibrary final : public engine::render::ITextMetrics {
public:
    // Looks the faces up; TTF_Init must have run. Missing faces are logged once. iconFont: the
    // icon font's file, or empty to ask fontconfig for it.
    explicit FontLibrary(std::string iconFont = {});
    ~FontLibrary() override;
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    bool HasFace(Face f) const { return !_files[static_cast<int>(f)][0].path.empty(); }
    const std::string& FacePath(Face f, bool bold) const { return _files[static_cast<int>(f)][bold].path; }
    long FaceIndex(Face f, bool bold) const { return _files[static_cast<int>(f)][bold].index; }

    // Cuts text into runs that one face can draw, preferring the language's face for shared glyphs.
    void SplitByFace(std::string_view utf8, std::string_view language, std::vector<FaceRun>& out);
    bool Covers(Face f, char32_t cp);

    // An open font at a pixel size (cached); null if the face is missing.
    TTF_Font* Font(Face f, int pixelSize, bool bold);
    static int PixelSize(float fontSize);

    using ITextMetrics::MeasureWidth;
    float MeasureWidth(std::string_view utf8, float fontSize, bool bold) override;
    float MeasureWidth(std::string_view utf8, float fontSize, bool bold, std::string_view language) override;
    float LineHeight(float fontSize) override;
    // Width of text drawn with one face (no splitting).
    float RunWidth(Face f, std::string_view utf8, int pixelSize, bool bold);
    size_t OpenFonts() const { return _fonts.size(); }
    size_t MeasuredWidths() const { return _widths.size(); }

private:
    struct FileRef {
        std::string path;
        long index = 0;
    };
    std::array<std::array<FileRef, 2>, kFaceCount> _files;
    std::map<std::tuple<int, int, bool>, TTF_Font*> _fonts;
    std::unordered_map<char32_t, uint8_t> _coverage;  // bit per face, bit 7 = known
    std::unordered_map<std::string, float> _widths;
    std::vector<FaceRun> _scratch;
};

}  // namespace platform::sdl
