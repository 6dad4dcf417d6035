#pragma once
#include <exception>
#include <source_location>
#include <string_view>

namespace game {

// The game's own diagnostics: written only while the developer switch is on. The switch is
// handed in by whoever owns it (the saved PrintLog of GameData installs itself); without one the
// diagnostics are off.
class LogTool {
public:
    using Switch = bool (*)();
    static void SetSwitch(Switch isOn);
    static bool Enabled();

    static void Log(std::string_view message, std::source_location where = std::source_location::current());
    static void LogWarning(std::string_view message,
                           std::source_location where = std::source_location::current());
    static void LogError(std::string_view message,
                         std::source_location where = std::source_location::current());

    // Always written, like the platform's own assertion and exception reports.
    static void LogAssert(std::string_view message,
                          std::source_location where = std::source_location::current());
    static void LogException(const std::exception& e,
                             std::source_location where = std::source_location::current());
};

}  // namespace game
