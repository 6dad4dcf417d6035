// The SDK's log sink for the fuzz build: builds each line as the real one does, then drops it
// (millions of lines would drown the fuzzer, and the length check keeps the work observable).
#include <string>

#include "game/sdk/utils/VynLogUtil.h"

namespace TarvoSDK {

namespace {
volatile size_t g_logged = 0;
void Sink(std::string_view message) {
    std::string line = "[VynSDK] ";
    line.append(message);
    g_logged = g_logged + line.size();
}
}  // namespace

void VynLogUtil::Log(std::string_view message) {
    Sink(message);
}
void VynLogUtil::LogWarning(std::string_view message) {
    Sink(message);
}
void VynLogUtil::LogError(std::string_view message) {
    Sink(message);
}

}  // namespace TarvoSDK
