/*
 * Appends marker lines to a file; a successful Open makes this object the engine's marker sink
 * until it is destroyed.
 */
#include "app/MarkerFile.h"

#include <cerrno>
#include <cstring>

namespace app {

MarkerFile::~MarkerFile() {
    if (!_file) return;
    // Detached before the close, so no later marker is written to a closed stream.
    engine::SetMarkerSink(nullptr);
    std::fclose(_file);
}

std::optional<std::string> MarkerFile::Open(const std::filesystem::path& file) {
    _file = std::fopen(file.string().c_str(), "a");
    if (!_file) return "cannot write the marker file " + file.string() + ": " + std::strerror(errno);
    engine::SetMarkerSink(this);
    return std::nullopt;
}

void MarkerFile::WriteLine(std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), _file);
    std::fputc('\n', _file);
    std::fflush(_file);
}

}  // namespace app
