/*
 * Registers itself as the log's observer on construction and stores a copy of each line it is
 * handed, for tests to count or search. The destructor sets the observer to null and does not put
 * back an earlier one, so captures should not overlap.
 */
#pragma once
// Every line written through engine::log while the capture is alive.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace testsupport {

struct LogLine {
    engine::log::Level level;
    std::string text;
};

class LogCapture {
public:
    LogCapture() { engine::log::SetObserver(&LogCapture::Observe, this); }
    ~LogCapture() { engine::log::SetObserver(nullptr, nullptr); }
    // The log was given this object's address, so a copy would not be registered, yet its
    // destructor would still remove the observer.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> lines;

    const std::vector<LogLine>& Lines() const { return lines; }
    void Clear() { lines.clear(); }
    int Count(engine::log::Level level) const {
        int n = 0;
        for (const auto& l : lines) n += l.level == level;
        return n;
    }
    // Lines of this level that contain the text.
    int Count(engine::log::Level level, std::string_view text) const {
        // The match is a case-sensitive substring search, and an empty text matches every line of
        // the level.
        int n = 0;
        for (const auto& l : lines) n += l.level == level && l.text.find(text) != std::string::npos;
        return n;
    }
    int Containing(std::string_view text) const {
        int n = 0;
        for (const auto& l : lines) n += l.text.find(text) != std::string::npos;
        return n;
    }
    bool Has(std::string_view text) const { return Containing(text) > 0; }
    bool Has(engine::log::Level level, std::string_view text) const { return Count(level, text) > 0; }

private:
    static void Observe(engine::log::Level level, std::string_view text, void* self) {
        // The text arrives as a view, so it is copied to outlive the call.
        static_cast<LogCapture*>(self)->lines.push_back({level, std::string(text)});
    }
};

}  // namespace testsupport
