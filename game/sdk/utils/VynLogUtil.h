#pragma once
#include <string_view>

namespace TarvoSDK {

// SDK log lines are always written (unlike the game's switchable log), prefixed "[VynSDK] ".
class VynLogUtil {
public:
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
};

}  // namespace TarvoSDK
