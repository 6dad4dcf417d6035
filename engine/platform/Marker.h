#pragma once
// Named events for scripts that drive a real window: with --marker FILE each event is one
// line of that file, so a script waits for "frame 30" or "level_started" instead of sleeping.
// Without a sink installed, Mark does nothing and costs a branch.
#include <cstdint>
#include <string_view>

namespace engine {

class IMarkerSink {
public:
    virtual ~IMarkerSink() = default;
    // One complete line without its newline.
    virtual void WriteLine(std::string_view line) = 0;
};

// nullptr removes the sink.
void SetMarkerSink(IMarkerSink* sink);
bool MarkerEnabled();

// "level_started", "screen_open PassLevelNode", "frame 12". Lines are cut at 255 bytes and
// line breaks in the detail become spaces, so one event is always one line.
void Mark(std::string_view event);
void Mark(std::string_view event, std::string_view detail);
void Mark(std::string_view event, int64_t value);

}  // namespace engine
