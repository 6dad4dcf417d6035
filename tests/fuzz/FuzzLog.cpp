// The log entry point for the fuzz build: builds each line as the real one does, tells the
// observer, then drops it (millions of lines would drown the fuzzer). The logger has no sinks,
// so what writes to it directly is dropped as well.
#include <spdlog/spdlog.h>

#include <string>

#include "engine/core/Log.h"

namespace engine::log {

namespace {
Observer g_observer = nullptr;
void* g_observerUser = nullptr;
volatile size_t g_logged = 0;
}  // namespace

std::shared_ptr<spdlog::logger> Logger() {
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto l = std::make_shared<spdlog::logger>("clearway");
        l->set_level(spdlog::level::off);
        return l;
    }();
    return logger;
}

void Write(Level level, std::string_view message, engine::SourceLocation where) {
    std::string line = std::string(where.file_name()) + ":" + std::to_string(where.line()) + " ";
    line.append(message);
    g_logged = g_logged + line.size();
    if (g_observer) g_observer(level, message, g_observerUser);
}

void SetObserver(Observer observer, void* user) {
    g_observer = observer;
    g_observerUser = user;
}

}  // namespace engine::log
