#pragma once
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "game/sdk/utils/VynText.h"

namespace TarvoSDK {

// One message from the host to a receiver object, by object and method name.
struct VynHostMessage {
    std::string ObjectName;
    std::string MethodName;
    VynText Payload;
};

// The one place where threads meet: a host may answer from any thread, and the answers wait
// here until the main thread takes them, in arrival order. This mutex is the only lock in the game.
class VynMessageQueue {
public:
    void Post(VynHostMessage message) {
        std::lock_guard lock(_mutex);
        _messages.push_back(std::move(message));
    }
    // Everything posted so far; later posts wait for the next call.
    std::vector<VynHostMessage> TakeAll() {
        std::lock_guard lock(_mutex);
        std::vector<VynHostMessage> out(std::make_move_iterator(_messages.begin()),
                                        std::make_move_iterator(_messages.end()));
        _messages.clear();
        return out;
    }
    size_t Size() const {
        std::lock_guard lock(_mutex);
        return _messages.size();
    }
    void Clear() {
        std::lock_guard lock(_mutex);
        _messages.clear();
    }

private:
    mutable std::mutex _mutex;
    std::deque<VynHostMessage> _messages;
};

}  // namespace TarvoSDK
