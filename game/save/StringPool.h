#pragma once
#include <string>
#include <string_view>

namespace game {

// One shared instance per distinct text; entries are never removed, so references stay valid
// for the whole run. Safe from any thread.
class StringPool {
public:
    static const std::string& Intern(std::string_view s);
    static size_t Size();
};

}  // namespace game
