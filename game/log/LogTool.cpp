#include "game/log/LogTool.h"

#include <spdlog/spdlog.h>

#include <string>

#include "engine/core/Log.h"
#include "game/log/DemangledName.h"
#include "game/log/LogLevels.h"

namespace game {

namespace {
// Sends one entry to every sink of the game's logger under a logger name the file formatter
// maps to its own level name (spdlog has no levels for assertions and exceptions).
void WriteSpecial(const char* loggerName, spdlog::level::level_enum level, std::string_view message,
                  const engine::SourceLocation& where) {
    auto main = engine::log::Logger();
    spdlog::logger special(loggerName, main->sinks().begin(), main->sinks().end());
    special.set_level(spdlog::level::trace);
    spdlog::source_loc loc{where.file_name(), static_cast<int>(where.line()), where.function_name()};
    special.log(loc, level, "{}", message);
}
}  // namespace

namespace {
LogTool::Switch& SwitchRef() {
    static LogTool::Switch isOn = nullptr;
    return isOn;
}
}  // namespace

void LogTool::SetSwitch(Switch isOn) {
    SwitchRef() = isOn;
}

bool LogTool::Enabled() {
    Switch isOn = SwitchRef();
    return isOn && isOn();
}

void LogTool::Log(std::string_view message, engine::SourceLocation where) {
    if (Enabled()) engine::log::Info(message, where);
}

void LogTool::LogWarning(std::string_view message, engine::SourceLocation where) {
    if (Enabled()) engine::log::Warn(message, where);
}

void LogTool::LogError(std::string_view message, engine::SourceLocation where) {
    if (Enabled()) engine::log::Error(message, where);
}

void LogTool::LogAssert(std::string_view message, engine::SourceLocation where) {
    WriteSpecial(AssertLoggerName, spdlog::level::critical, message, where);
}

void LogTool::LogException(const std::exception& e, engine::SourceLocation where) {
    std::string text = DemangledName(typeid(e)) + ": " + e.what();
    WriteSpecial(ExceptionLoggerName, spdlog::level::err, text, where);
}

}  // namespace game
