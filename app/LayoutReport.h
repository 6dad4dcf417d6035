#pragma once
// --report-layout FILE: where things are on screen, for scripts that click a real window.
// When the lines have grown it appends the board (each line's head in window pixels, its fly
// direction and cells); when a screen opens, that screen's buttons by name. One JSON object a
// line, written before the marker line that announces it, so a script that waits on the marker
// finds the layout already there.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/platform/Marker.h"

namespace app {

class LayoutReport : public engine::IMarkerSink {
public:
    LayoutReport() = default;
    ~LayoutReport() override;
    LayoutReport(const LayoutReport&) = delete;
    LayoutReport& operator=(const LayoutReport&) = delete;

    // Opens for appending and installs itself in front of next (the marker file, or null).
    std::optional<std::string> Open(const std::filesystem::path& file, engine::IMarkerSink* next);
    void WriteLine(std::string_view line) override;

    // Drawable pixels to window pixels (they differ on a high-density display).
    std::function<engine::Vec2(engine::Vec2)> ToWindow = [](engine::Vec2 p) { return p; };

private:
    void ReportBoard();
    void ReportScreen(std::string_view name);
    void Append(const std::string& json);

    std::FILE* _file = nullptr;
    engine::IMarkerSink* _next = nullptr;
};

}  // namespace app
