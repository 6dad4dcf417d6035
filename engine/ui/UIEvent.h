#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace engine::ui {

// A multicast callback (a button's onClick, a slider's onValueChanged). Listeners added
// while it runs wait for the next Invoke; listeners removed while it runs are skipped.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    int AddListener(Listener listener) {
        _listeners.push_back({++_nextId, std::move(listener)});
        return _nextId;
    }
    void RemoveListener(int id) {
        for (auto& l : _listeners)
            if (l.id == id) l.fn = nullptr;
        if (_invoking == 0) Compact();
    }
    void RemoveAllListeners() {
        for (auto& l : _listeners) l.fn = nullptr;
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
            // Copy: the listener may remove itself (and the vector may grow) while it runs.
            Listener fn = _listeners[i].fn;
            if (fn) fn(args...);
        }
        if (--_invoking == 0) Compact();
    }

private:
    struct Entry {
        int id;
        Listener fn;
    };
    void Compact() {
        std::erase_if(_listeners, [](const Entry& e) { return !e.fn; });
    }
    std::vector<Entry> _listeners;
    int _nextId = 0;
    int _invoking = 0;
};

}  // namespace engine::ui
