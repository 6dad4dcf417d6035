#pragma once
// Every log entry of the run, kept for the developer console. Fed by a sink on the game's
// logger, so it sees the engine's, the game's and the SDK's lines alike, from any thread.
#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace platform::sdl::console {

struct LogEntry {
    engine::log::Level Level = engine::log::Level::Info;
    std::string Time;  // "12:34:56.789"
    std::string Text;
};

class LogHistory {
public:
    // Oldest entries go beyond this many, so a chatty run cannot eat the memory.
    static constexpr size_t kMaxEntries = 50000;

    // Adds the sink to the game's logger once; later calls do nothing.
    static void Install();
    static LogHistory& Instance();

    void Add(LogEntry entry);
    // Entries from `from` on (an absolute number: entries dropped at the front still count).
    // Returns the number of the first entry still kept.
    size_t CopySince(size_t from, std::vector<LogEntry>& out) const;
    size_t Total() const;
    void Clear();

private:
    mutable std::mutex _mutex;
    std::vector<LogEntry> _entries;
    size_t _dropped = 0;
};

}  // namespace platform::sdl::console
