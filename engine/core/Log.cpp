#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace engine::log {

namespace {
engine::log::Observer g_observer = nullptr;
void* g_observerUser = nullptr;

std::shared_ptr<spdlog::logger> MakeLogger() {
    auto sink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    auto logger = std::make_shared<spdlog::logger>("clearway", sink);
    logger->set_pattern("[%H:%M:%S.%e] [%l] %v");
    logger->set_level(spdlog::level::trace);
    return logger;
}
}  // namespace

std::shared_ptr<spdlog::logger> Logger() {
    static std::shared_ptr<spdlog::logger> logger = MakeLogger();
    return logger;
}

void Write(Level level, std::string_view message, std::source_location where) {
    auto lvl = level == Level::Info      ? spdlog::level::info
               : level == Level::Warning ? spdlog::level::warn
                                         : spdlog::level::err;
    spdlog::source_loc loc{where.file_name(), static_cast<int>(where.line()), where.function_name()};
    Logger()->log(loc, lvl, "{}", message);
    if (g_observer) g_observer(level, message, g_observerUser);
}

void SetObserver(Observer observer, void* user) {
    g_observer = observer;
    g_observerUser = user;
}

}  // namespace engine::log
