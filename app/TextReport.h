#pragma once
// --report-texts FILE: every text on screen, for checking a translation. One JSON line per
// "screen_ready" and "board_ready" event (which the layout report works out) and one at exit:
// {"event", "screen", "texts": [{"text", "x", "y", "w", "h"}]}, texts in draw order, as drawn
// (colour tags removed), boxes in window pixels; every text with some alpha inside the window
// is listed, covered or not. Icons (glyphs of the icon font) are not texts and are left out.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/Marker.h"
#include "engine/render/DrawList.h"

namespace app {

// An icon is drawn as glyphs of the icon font, all in the private use area (U+E000-U+F8FF).
inline bool IsIconGlyphs(std::string_view s) {
    if (s.empty() || s.size() % 3 != 0) return false;
    for (size_t i = 0; i < s.size(); i += 3) {
        const auto b0 = static_cast<unsigned char>(s[i]), b1 = static_cast<unsigned char>(s[i + 1]);
        if (!(b0 == 0xEE || (b0 == 0xEF && b1 <= 0xA3))) return false;
    }
    return true;
}

class TextReport : public engine::IMarkerSink {
public:
    TextReport() = default;
    ~TextReport() override;
    TextReport(const TextReport&) = delete;
    TextReport& operator=(const TextReport&) = delete;

    // Opens for appending; marker lines go on to next (the marker file, or null).
    std::optional<std::string> Open(const std::filesystem::path& file, engine::IMarkerSink* next);
    bool IsOpen() const { return _file != nullptr; }
    void WriteLine(std::string_view line) override;
    // The line for the end of the run, from the last picture.
    void Exit();

    // The picture of the current frame (the front end's list once the step has filled it).
    std::function<const engine::render::DrawList*()> List;
    // Drawable pixels to window pixels.
    std::function<engine::Vec2(engine::Vec2)> ToWindow = [](engine::Vec2 p) { return p; };

    // The texts of a picture as the report lists them: (text, box in drawable pixels).
    struct Shown {
        std::string Text;
        engine::Rect Box;
    };
    static std::vector<Shown> TextsOf(const engine::render::DrawList& list);
    // The topmost open screen, or "home" / "play" when only those are up.
    std::string TopScreen() const;

private:
    void Report(std::string_view event, const std::string& screen);

    std::FILE* _file = nullptr;
    engine::IMarkerSink* _next = nullptr;
    std::vector<std::string> _open;  // screens opened and not closed, oldest first
};

}  // namespace app
