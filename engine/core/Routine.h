#pragma once
#include <cstdint>
#include <utility>

#include "engine/core/Coroutine.h"

namespace engine {

using RoutineId = uint64_t;  // 0 is never a running routine

// What a suspended routine waits for; filled in by the awaitables below.
struct RoutineWait {
    enum class Kind { Frame, Seconds, RealSeconds, Until };
    Kind What = Kind::Frame;
    double Remaining = 0;
    bool (*Check)(void*) = nullptr;
    void* Context = nullptr;
};

// The return type of a routine body:
//   Routine Blink() { while (true) { co_await WaitSeconds(0.5); ... } }
//   StartRoutine(Blink());
// A Routine that is never started destroys its frame; once started the scheduler owns it.
class Routine {
public:
    struct promise_type {
        RoutineWait Wait;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using HandleType = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (_handle) _handle.destroy();
            _handle = std::exchange(o._handle, {});
        }
        return *this;
    }
    ~Routine() {
        if (_handle) _handle.destroy();
    }

    // Hands the frame over (to the scheduler).
    HandleType Release() { return std::exchange(_handle, {}); }

private:
    explicit Routine(HandleType h) : _handle(h) {}
    HandleType _handle;
};

namespace detail {
struct WaitAwaiter {
    RoutineWait Wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::HandleType h) noexcept { h.promise().Wait = Wait; }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Resume on the next frame.
inline detail::WaitAwaiter NextFrame() {
    return {{RoutineWait::Kind::Frame, 0, nullptr, nullptr}};
}
// Resume once this many seconds of game time have passed (stands still at time scale 0).
inline detail::WaitAwaiter WaitSeconds(double s) {
    return {{RoutineWait::Kind::Seconds, s, nullptr, nullptr}};
}
// Resume once this many seconds of real time have passed.
inline detail::WaitAwaiter WaitRealSeconds(double s) {
    return {{RoutineWait::Kind::RealSeconds, s, nullptr, nullptr}};
}

// Resume on the first frame the condition holds (checked once a frame). The callable lives
// in the routine's frame, so waiting does not allocate.
template <class F>
struct WaitUntil {
    F Condition;
    explicit WaitUntil(F f) : Condition(std::move(f)) {}
    bool await_ready() { return Condition(); }
    void await_suspend(Routine::HandleType h) noexcept {
        h.promise().Wait = {RoutineWait::Kind::Until, 0,
                            [](void* self) { return static_cast<F*>(self)->operator()(); }, &Condition};
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
