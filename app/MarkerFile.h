#pragma once
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/Marker.h"

namespace app {

// --marker FILE: the engine's named events appended to a file, one line each, flushed at
// once so a script reading it never waits for a buffer.
class MarkerFile : public engine::IMarkerSink {
public:
    MarkerFile() = default;
    ~MarkerFile() override;
    MarkerFile(const MarkerFile&) = delete;
    MarkerFile& operator=(const MarkerFile&) = delete;

    // Opens for appending and installs itself; an error text when the file cannot be written.
    std::optional<std::string> Open(const std::filesystem::path& file);
    void WriteLine(std::string_view line) override;

private:
    std::FILE* _file = nullptr;
};

}  // namespace app
