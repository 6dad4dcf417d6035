#pragma once
#include <exception>
#include <string_view>

#include "engine/core/SourceLocation.h"

namespace game {

// The game's own diagnostics: written only while the developer switch is on. The switch is
// handed in by whoever owns it (the saved PrintLog of GameData installs itself); without one the
// diagnostics are off.
class LogTool {
public:
    using Switch = bool (*)();
    static void SetSwitch(Switch isOn);
    static bool Enabled();

    static void Log(std::string_view message,
                    engine::SourceLocation where = engine::SourceLocation::current());
    static void LogWarning(std::string_view message,
                           engine::SourceLocation where = engine::SourceLocation::current());
    static void LogError(std::string_view message,
                         engine::SourceLocation where = engine::SourceLocation::current());

    // Always written, like the platform's own assertion and exception reports.
    static void LogAssert(std::string_view message,
                          engine::SourceLocation where = engine::SourceLocation::current());
    static void LogException(const std::exception& e,
                             engine::SourceLocation where = engine::SourceLocation::current());
};

}  // namespace game
