/*
 * Writes the SDK's log lines through the engine log, one engine level per method, each with the
 * same tag in front.
 */
#include "game/sdk/utils/VynLogUtil.h"

#include <string>

#include "engine/core/Log.h"

namespace TarvoSDK {

namespace {
std::string Prefixed(std::string_view message) {
    std::string line;
    // 9 is the length of "[VynSDK] ", so one allocation is enough.
    line.reserve(message.size() + 9);
    line.append("[VynSDK] ").append(message);
    return line;
}
}  // namespace

void VynLogUtil::Log(std::string_view message) {
    engine::log::Info(Prefixed(message));
}
void VynLogUtil::LogWarning(std::string_view message) {
    engine::log::Warn(Prefixed(message));
}
void VynLogUtil::LogError(std::string_view message) {
    engine::log::Error(Prefixed(message));
}

}  // namespace TarvoSDK
