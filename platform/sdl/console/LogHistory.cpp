/*
 * Copies each message the sink receives into a LogEntry and keeps it in one shared history.
 * Entries are numbered absolutely: the one at index i has the number _dropped + i, and trimming
 * and clearing both raise _dropped, so a reader's position stays meaningful. One mutex covers the
 * entries and the count.
 */
#include "platform/sdl/console/LogHistory.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>

namespace platform::sdl::console {

namespace {
class HistorySink final : public spdlog::sinks::base_sink<std::mutex> {
protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        LogEntry entry;
        entry.Level = msg.level >= spdlog::level::err    ? engine::log::Level::Error
                      : msg.level == spdlog::level::warn ? engine::log::Level::Warning
                                                         : engine::log::Level::Info;
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(msg.time.time_since_epoch()).count();
        std::time_t seconds = static_cast<std::time_t>(ms / 1000);
        std::tm local{};
        localtime_r(&seconds, &local);
        entry.Time =
            fmt::format("{:02}:{:02}:{:02}.{:03}", local.tm_hour, local.tm_min, local.tm_sec, ms % 1000);
        // The payload is only a view of the logger's buffer, so the text is copied before the call
        // returns.
        entry.Text.assign(msg.payload.data(), msg.payload.size());
        LogHistory::Instance().Add(std::move(entry));
    }
    void flush_() override {}
};
}  // namespace

void LogHistory::Install() {
    static const bool installed = [] {
        engine::log::Logger()->sinks().push_back(std::make_shared<HistorySink>());
        return true;
    }();
    (void)installed;
}

LogHistory& LogHistory::Instance() {
    static LogHistory history;
    return history;
}

void LogHistory::Add(LogEntry entry) {
    std::lock_guard lock(_mutex);
    // Erasing at the front moves all that remain, so a tenth goes at once: at 50000 entries 5000
    // are dropped, and the next trim comes 5000 adds later.
    if (_entries.size() >= kMaxEntries) {
        const size_t drop = kMaxEntries / 10;
        _entries.erase(_entries.begin(), _entries.begin() + static_cast<std::ptrdiff_t>(drop));
        _dropped += drop;
    }
    _entries.push_back(std::move(entry));
}

size_t LogHistory::CopySince(size_t from, std::vector<LogEntry>& out) const {
    std::lock_guard lock(_mutex);
    // With 5000 dropped, a from of 3000 starts at index 0 and 5200 at index 200; a number past the
    // end copies nothing.
    size_t start = std::max(from, _dropped);
    for (size_t i = start - _dropped; i < _entries.size(); ++i) out.push_back(_entries[i]);
    return _dropped;
}

size_t LogHistory::Total() const {
    std::lock_guard lock(_mutex);
    return _dropped + _entries.size();
}

void LogHistory::Clear() {
    std::lock_guard lock(_mutex);
    _dropped += _entries.size();
    _entries.clear();
}

}  // namespace platform::sdl::console
