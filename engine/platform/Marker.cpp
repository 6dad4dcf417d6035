/*
 * Joins an event name and an optional detail into one line and hands it to the one installed sink.
 * Every Mark overload ends in Write, which reads the shared g_sink pointer; the sink is borrowed,
 * so it must outlive its installation.
 */
#include "engine/platform/Marker.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace engine {
namespace {

IMarkerSink* g_sink = nullptr;

// Built on the stack: marking an event every frame allocates nothing.
void Write(std::string_view event, std::string_view detail) {
    if (!g_sink) return;
    std::array<char, 256> line{};
    size_t n = 0;
    auto put = [&](std::string_view part) {
        for (char c : part) {
            if (n == line.size()) return;
            line[n++] = (c == '\n' || c == '\r') ? ' ' : c;
        }
    };
    put(event);
    if (!detail.empty()) {
        put(" ");
        put(detail);
    }
    // The view points into the stack buffer, so a sink that keeps the line must copy it.
    g_sink->WriteLine({line.data(), n});
}

}  // namespace

void SetMarkerSink(IMarkerSink* sink) {
    g_sink = sink;
}
bool MarkerEnabled() {
    return g_sink != nullptr;
}

void Mark(std::string_view event) {
    Write(event, {});
}
void Mark(std::string_view event, std::string_view detail) {
    Write(event, detail);
}
void Mark(std::string_view event, int64_t value) {
    if (!g_sink) return;
    char number[24];
    int len = std::snprintf(number, sizeof number, "%lld", static_cast<long long>(value));
    Write(event, {number, static_cast<size_t>(std::max(len, 0))});
}

}  // namespace engine
