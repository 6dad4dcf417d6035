/*
 * Adds a file to the sinks of the engine's logger for as long as a LogToFile object lives. Each
 * message reaches FileSink, whose EntryFormatter lays out the time, a level name and the escaped
 * text, and the entry is then written and flushed. LogTool builds its assertion and exception
 * loggers from the same sink list, so their entries arrive here too and are told apart by logger
 * name.
 */
#include "game/log/LogToFile.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <mutex>

#include "engine/core/Log.h"
#include "game/log/LogLevels.h"

namespace game {

namespace {

std::tm LocalTime(std::chrono::system_clock::time_point t) {
    std::time_t tt = std::chrono::system_clock::to_time_t(t);
    std::tm local{};
    localtime_r(&tt, &local);
    return local;
}

// The logger name is tested before the level: assertions arrive as critical and exceptions as err,
// so by level alone both would read "Error". Trace, debug and info all become "Log".
std::string_view LevelName(const spdlog::details::log_msg& msg) {
    std::string_view logger(msg.logger_name.data(), msg.logger_name.size());
    if (logger == AssertLoggerName) return "Assert";
    if (logger == ExceptionLoggerName) return "Exception";
    switch (msg.level) {
        case spdlog::level::err:
        case spdlog::level::critical:
            return "Error";
        case spdlog::level::warn:
            return "Warning";
        default:
            return "Log";
    }
}

// Used for the message and the location, while the formatter adds its own line breaks unescaped
// afterwards, so they are not altered.
void AppendEscaped(spdlog::memory_buf_t& dest, std::string_view text) {
    std::string escaped = engine::log::EscapeControls(text);
    dest.append(escaped.data(), escaped.data() + escaped.size());
}

class EntryFormatter final : public spdlog::formatter {
public:
    void format(const spdlog::details::log_msg& msg, spdlog::memory_buf_t& dest) override {
        std::tm local = LocalTime(msg.time);
        char stamp[32];
        size_t n = std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
        dest.append(stamp, stamp + n);
        std::string_view level = LevelName(msg);
        dest.append(std::string_view(" ["));
        dest.append(level);
        dest.append(std::string_view("] "));
        AppendEscaped(dest, std::string_view(msg.payload.data(), msg.payload.size()));
        dest.push_back('\n');
        // Decided by the printed name, not the spdlog level: an assertion is critical yet gets no
        // location line.
        if (level == "Error" || level == "Exception") {
            // No symbolised stack in a release build: where the entry was raised is the best we have.
            std::string where = "  at ";
            if (msg.source.empty()) {
                where += "(unknown location)";
            } else {
                where += std::string(msg.source.funcname ? msg.source.funcname : "?") + " (" +
                         msg.source.filename + ":" + std::to_string(msg.source.line) + ")";
            }
            AppendEscaped(dest, where);
            dest.push_back('\n');
        }
        dest.push_back('\n');
    }
    std::unique_ptr<spdlog::formatter> clone() const override { return std::make_unique<EntryFormatter>(); }
};

// Takes ownership of the open file and closes it when destroyed. The base class holds its mutex
// around sink_it_ and flush_, so entries from several threads do not mix.
class FileSink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    explicit FileSink(std::FILE* file) : _file(file) { formatter_ = std::make_unique<EntryFormatter>(); }
    ~FileSink() override {
        if (_file) std::fclose(_file);
    }

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        spdlog::memory_buf_t buf;
        formatter_->format(msg, buf);
        std::fwrite(buf.data(), 1, buf.size(), _file);
        std::fflush(_file);
    }
    void flush_() override { std::fflush(_file); }
    // The entry format is the file's own; a pattern set on the logger does not change it.
    void set_pattern_(const std::string&) override {}
    void set_formatter_(std::unique_ptr<spdlog::formatter>) override {}

private:
    std::FILE* _file;
};

}  // namespace

LogToFile::LogToFile(const std::filesystem::path& dataFolder, std::chrono::system_clock::time_point start) {
    auto dir = dataFolder / "Logs";
    std::error_code ec;
    // With an error code this does not throw; a folder that could not be made shows up as a failed
    // fopen below.
    std::filesystem::create_directories(dir, ec);
    std::tm local = LocalTime(start);
    char name[32];
    std::strftime(name, sizeof name, "%Y-%m-%d-%H-%M.log", &local);
    _logFilePath = dir / name;
    // Append mode keeps earlier entries: starts at 14:05:02 and 14:05:59 share the file ending in
    // 14-05.log.
    std::FILE* file = std::fopen(_logFilePath.c_str(), "ab");
    if (!file) {
        engine::log::Warn("Cannot open the log file " + _logFilePath.string() + "; logging without a file");
        return;
    }
    _sink = std::make_shared<FileSink>(file);
    engine::log::Logger()->sinks().push_back(_sink);
}

LogToFile::~LogToFile() {
    if (!_sink) return;
    auto& sinks = engine::log::Logger()->sinks();
    // Found by pointer, so other sinks stay. The file itself closes when the last shared pointer
    // to the sink goes.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), _sink), sinks.end());
    _sink->flush();
}

}  // namespace game
