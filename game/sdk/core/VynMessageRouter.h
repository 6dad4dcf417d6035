#pragma once
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "game/sdk/core/VynMessageQueue.h"

namespace TarvoSDK {

// Delivers host messages "to an object by name": a receiver registers (object, method) and the
// main thread's per-frame Pump hands it every message posted for that pair since the last frame.
class VynMessageRouter {
public:
    using Handler = std::function<void(const VynText& payload)>;

    // Main thread.
    static void Register(const std::string& objectName, const std::string& methodName, Handler handler);
    static void Unregister(const std::string& objectName, const std::string& methodName);
    // Any thread.
    static void Post(std::string objectName, std::string methodName, VynText payload);
    // Called after every Post, on the posting thread: wakes a main loop that sleeps while the
    // game is idle. Set once at start-up, before any host runs.
    static void SetPostListener(std::function<void()> listener);
    // Main thread: sees every message Pump takes, before it is dispatched (a session
    // recording keeps the host's answers as they arrived).
    static void SetPumpTap(std::function<void(const VynHostMessage&)> tap);
    // Main thread, once at the start of every frame: dispatches in arrival order. Messages for
    // an unknown receiver are logged and dropped. Returns how many were delivered.
    static size_t Pump();

    static size_t Pending();
    static void Reset();

private:
    static std::map<std::pair<std::string, std::string>, Handler>& Receivers();
    static VynMessageQueue& Queue();
    static std::function<void()>& PostListener();
    static std::function<void(const VynHostMessage&)>& PumpTap();
};

}  // namespace TarvoSDK
