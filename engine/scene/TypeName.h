#pragma once
#include <string_view>

namespace engine {

// The unqualified name of a type ("ArrowGameManager" for game::ArrowGameManager), taken
// from the compiler's function signature so no registration is needed.
template <class T>
constexpr std::string_view TypeName() {
    std::string_view f = __PRETTY_FUNCTION__;  // "... [with T = game::Foo; ...]"
    auto start = f.find("T = ");
    if (start == std::string_view::npos) return "Object";
    start += 4;
    auto end = f.find_first_of(";]", start);
    std::string_view full = f.substr(start, end - start);
    // Strip namespaces, but not inside template arguments.
    auto angle = full.find('<');
    auto colon = full.substr(0, angle).rfind("::");
    return colon == std::string_view::npos ? full : full.substr(colon + 2);
}

}  // namespace engine
