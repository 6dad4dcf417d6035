#pragma once
// SIGTERM and SIGINT end a run the way closing the window does: the loop stops after its
// frame, the store keeps what was saved, and the process exits 0.
#include <functional>

namespace app {

class QuitSignal {
public:
    // Until destroyed, either signal calls onSignal once, on a thread of its own (not in the
    // handler, where almost nothing may run). One at a time.
    explicit QuitSignal(std::function<void()> onSignal);
    ~QuitSignal();
    QuitSignal(const QuitSignal&) = delete;
    QuitSignal& operator=(const QuitSignal&) = delete;

    // A signal arrived since this was made.
    static bool Received();
};

}  // namespace app
