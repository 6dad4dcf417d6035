#pragma once

namespace game {

// Logger names that carry the "Assert" and "Exception" levels to the log file.
inline constexpr const char* AssertLoggerName = "clearway.assert";
inline constexpr const char* ExceptionLoggerName = "clearway.exception";

}  // namespace game
