#pragma once
// --report-layout FILE: where things are on screen, for scripts that click a real window.
// When the lines have grown it appends the board (each line's head in window pixels, its fly
// direction and cells) before the marker's "lines_grown"; at the end of that step, once what the
// grow set off has opened too (a guide mask), it adds the marker line "board_ready". An opening
// screen moves (a pop, a clip sliding its card in), so its buttons are written once it has come
// to rest, followed by "screen_ready NAME"; a closing one announces "screen_gone NAME" once it no
// longer covers what lies below. One JSON object a line, each before the marker line that
// announces it, so a script that waits on the marker finds the layout already there.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/Marker.h"

namespace game {
class UIBase;
}

namespace app {

// What a tap can aim at now: the interactable buttons of every open screen and each line's
// head, in drawable pixels (the same places the report writes). Lines only once a level has
// started: before the play scene exists, asking for its board would make a stray one.
struct LayoutTarget {
    std::string Name;
    engine::Vec2 At;
};
std::vector<LayoutTarget> LayoutTargets(bool lines);

class LayoutReport : public engine::IMarkerSink {
public:
    LayoutReport() = default;
    ~LayoutReport() override;
    LayoutReport(const LayoutReport&) = delete;
    LayoutReport& operator=(const LayoutReport&) = delete;

    // Opens for appending and installs itself in front of next (the marker file, or null).
    std::optional<std::string> Open(const std::filesystem::path& file, engine::IMarkerSink* next);
    // Works out the events ("screen_ready NAME", "board_ready") for next without writing a file
    // (the text report alone needs them).
    void EventsOnly(engine::IMarkerSink* next);
    void WriteLine(std::string_view line) override;
    // After every step of the game: reports what came to rest during it (nothing unless open).
    void AfterStep();

    // Drawable pixels to window pixels (they differ on a high-density display).
    std::function<engine::Vec2(engine::Vec2)> ToWindow = [](engine::Vec2 p) { return p; };

    // Seconds (unscaled game time) a screen may keep moving before it is reported all the same (a pulse
    // that never ends must not hide the buttons from the script).
    static constexpr double kSettleLimit = 3.0;

private:
    struct Settling {
        std::string Name;
        bool Opening = true;
        double Since = -1;  // game time of the open or close; -1 until a step has seen it
    };
    void ReportBoard();
    // ui: null for a screen the registry does not know (no buttons then).
    void ReportScreen(game::UIBase* ui, const std::string& name);
    void Append(const std::string& json);
    void Forward(const std::string& line);

    std::FILE* _file = nullptr;
    bool _installed = false;
    engine::IMarkerSink* _next = nullptr;
    std::vector<Settling> _settling;
    bool _boardGrown = false;
};

}  // namespace app
