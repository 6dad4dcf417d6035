#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/SourceLocation.h"

namespace spdlog {
class logger;
}

namespace engine::log {

enum class Level { Info, Warning, Error };

// The one logging entry point of the game. Keeps spdlog out of most translation units.
void Write(Level level, std::string_view message, SourceLocation where = SourceLocation::current());

inline void Info(std::string_view m, SourceLocation w = SourceLocation::current()) {
    Write(Level::Info, m, w);
}
inline void Warn(std::string_view m, SourceLocation w = SourceLocation::current()) {
    Write(Level::Warning, m, w);
}
inline void Error(std::string_view m, SourceLocation w = SourceLocation::current()) {
    Write(Level::Error, m, w);
}

// Message text as data: line breaks as \n and \r, other control characters as \xNN (tabs stay).
// Both the console and the log file write messages this way.
std::string EscapeControls(std::string_view text);

// The underlying logger, for adding sinks (the log file) or silencing output in tools.
std::shared_ptr<spdlog::logger> Logger();

// Optional observer for tests: sees every line written (level, text).
using Observer = void (*)(Level, std::string_view, void* user);
void SetObserver(Observer observer, void* user);

}  // namespace engine::log
