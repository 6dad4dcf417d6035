#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine::ui {

// A multicast callback (a button's onClick, a slider's onValueChanged). Listeners added
// while it runs wait for the next Invoke; listeners removed while it runs are skipped. Each
// listener is held once on the heap, so invoking it (a click) allocates nothing.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    int AddListener(Listener listener) {
        _listeners.push_back({++_nextId, std::make_shared<Listener>(std::move(listener))});
        return _nextId;
    }
    void RemoveListener(int id) {
        for (auto& l : _listeners)
            if (l.id == id) l.fn.reset();
        if (_invoking == 0) Compact();
    }
    void RemoveAllListeners() {
        for (auto& l : _listeners) l.fn.reset();
        if (_invoking == 0) Compact();
    }
    size_t ListenerCount() const {
        size_t n = 0;
        for (const auto& l : _listeners) n += l.fn ? 1 : 0;
        return n;
    }
    void Invoke(Args... args) {
        ++_invoking;
        const size_t count = _listeners.size();
        for (size_t i = 0; i < count; ++i) {
            // Shared: the listener may remove itself (and the vector may grow) while it runs.
            std::shared_ptr<Listener> fn = _listeners[i].fn;
            if (fn && *fn) (*fn)(args...);
        }
        if (--_invoking == 0) Compact();
    }

private:
    struct Entry {
        int id;
        std::shared_ptr<Listener> fn;
    };
    void Compact() {
        std::erase_if(_listeners, [](const Entry& e) { return !e.fn; });
    }
    std::vector<Entry> _listeners;
    int _nextId = 0;
    int _invoking = 0;
};

}  // namespace engine::ui
