/*
 * Sends log messages to one shared spdlog logger and then to an optional observer. Write maps the
 * level, passes the source location along and hands the text to the logger, whose console sink
 * escapes control characters before the coloured stderr sink prints it. The logger is built on
 * first use, so logging needs no set-up call.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace engine::log {

namespace {
engine::log::Observer g_observer = nullptr;
void* g_observerUser = nullptr;

// The console gets the message text escaped, whatever pattern is set on it: text from outside
// (a host message, a file) stays one line and cannot move the cursor or pass for another entry.
class EscapingSink final : public spdlog::sinks::sink {
public:
    EscapingSink() : _inner(std::make_shared<spdlog::sinks::stderr_color_sink_mt>()) {}
    void log(const spdlog::details::log_msg& msg) override {
        std::string_view payload(msg.payload.data(), msg.payload.size());
        if (!NeedsEscape(payload)) return _inner->log(msg);
        std::string escaped = EscapeControls(payload);
        // The copied message only views the escaped text, so that string has to live until the
        // inner sink returns.
        spdlog::details::log_msg copy = msg;
        copy.payload = spdlog::string_view_t(escaped.data(), escaped.size());
        _inner->log(copy);
    }
    void flush() override { _inner->flush(); }
    void set_pattern(const std::string& pattern) override { _inner->set_pattern(pattern); }
    void set_formatter(std::unique_ptr<spdlog::formatter> formatter) override {
        _inner->set_formatter(std::move(formatter));
    }

private:
    // Has to flag the same characters EscapeControls rewrites, or some would reach the console
    // raw; \n and \r are covered by the range below 0x20.
    static bool NeedsEscape(std::string_view text) {
        for (char c : text) {
            auto u = static_cast<unsigned char>(c);
            if ((u < 0x20 && c != '\t') || u == 0x7f) return true;
        }
        return false;
    }
    std::shared_ptr<spdlog::sinks::sink> _inner;
};

std::shared_ptr<spdlog::logger> MakeLogger() {
    auto logger = std::make_shared<spdlog::logger>("clearway", std::make_shared<EscapingSink>());
    logger->set_pattern("[%H:%M:%S.%e] [%l] %v");
    logger->set_level(spdlog::level::trace);
    return logger;
}
}  // namespace

std::string EscapeControls(std::string_view text) {
    static const char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Plain char may be signed: without the cast, UTF-8 bytes from 0x80 up would be negative,
        // fall below 0x20 and be escaped.
        auto u = static_cast<unsigned char>(c);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if ((u < 0x20 && c != '\t') || u == 0x7f) {
            // The high four bits pick the first digit, the low four the second: byte 0x1b is
            // written \x1b.
            out += {'\\', 'x', hex[u >> 4], hex[u & 0xf]};
        } else {
            out += c;
        }
    }
    return out;
}

std::shared_ptr<spdlog::logger> Logger() {
    static std::shared_ptr<spdlog::logger> logger = MakeLogger();
    return logger;
}

void Write(Level level, std::string_view message, SourceLocation where) {
    auto lvl = level == Level::Info      ? spdlog::level::info
               : level == Level::Warning ? spdlog::level::warn
                                         : spdlog::level::err;
    spdlog::source_loc loc{where.file_name(), static_cast<int>(where.line()), where.function_name()};
    // The message is an argument, not the format string, so braces in it are printed as they
    // stand.
    Logger()->log(loc, lvl, "{}", message);
    // The observer gets the message unescaped.
    if (g_observer) g_observer(level, message, g_observerUser);
}

void SetObserver(Observer observer, void* user) {
    g_observer = observer;
    g_observerUser = user;
}

}  // namespace engine::log
