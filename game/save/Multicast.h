#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace game {

// A list of handlers called in the order they were added. Handlers may add or remove handlers
// (of this or another list) while it runs; a handler added during a call first runs next time.
template <class... Args>
class Multicast {
public:
    using Handler = std::function<void(Args...)>;
    using Id = uint64_t;

    Id Add(Handler handler) {
        Id id = ++_nextId;
        _handlers.push_back({id, std::move(handler)});
        return id;
    }
    void Remove(Id id) {
        std::erase_if(_handlers, [id](const Entry& e) { return e.id == id; });
    }
    void Clear() { _handlers.clear(); }
    size_t Count() const { return _handlers.size(); }
    bool Empty() const { return _handlers.empty(); }

    void operator()(Args... args) const {
        auto snapshot = _handlers;
        for (const auto& e : snapshot) {
            if (Has(e.id)) e.handler(args...);
        }
    }

private:
    struct Entry {
        Id id;
        Handler handler;
    };
    bool Has(Id id) const {
        for (const auto& e : _handlers)
            if (e.id == id) return true;
        return false;
    }
    std::vector<Entry> _handlers;
    Id _nextId = 0;
};

}  // namespace game
