/*
 * Keeps one copy of each distinct text in a process-wide set behind a mutex and hands out
 * references into it.
 */
#include "game/save/StringPool.h"

#include <mutex>
#include <unordered_set>

namespace game {

namespace {
struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
struct Pool {
    std::mutex mutex;
    // Node-based: an element's address never changes once inserted.
    std::unordered_set<std::string, Hash, std::equal_to<>> strings;
};
Pool& P() {
    static Pool pool;
    return pool;
}
}  // namespace

const std::string& StringPool::Intern(std::string_view s) {
    auto& p = P();
    std::lock_guard lock(p.mutex);
    // The transparent hash and equality let a string_view be looked up as it is, so a std::string
    // is built only for a text not yet held.
    auto it = p.strings.find(s);
    if (it == p.strings.end()) it = p.strings.emplace(s).first;
    return *it;
}

size_t StringPool::Size() {
    auto& p = P();
    std::lock_guard lock(p.mutex);
    return p.strings.size();
}

}  // namespace game
