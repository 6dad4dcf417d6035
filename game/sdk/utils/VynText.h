#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace TarvoSDK {

// A text the host or a caller may leave out: "no value" stays distinct from "".
using VynText = std::optional<std::string>;

// How a missing text reads inside a log line.
inline std::string_view OrEmpty(const VynText& text) {
    return text ? std::string_view(*text) : std::string_view();
}

// Host texts above this size are dropped unread.
inline constexpr size_t kMaxHostText = 1024 * 1024;

// The first kilobyte of a text, cut at a character boundary, for warnings about huge input.
std::string_view FirstKilobyte(std::string_view text);

}  // namespace TarvoSDK
