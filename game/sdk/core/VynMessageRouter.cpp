/*
 * Carries host messages from the posting thread to named receivers on the main thread. Post only
 * queues and wakes; Pump takes the queued batch, shows each message to the tap and runs the
 * matching handler. The queue is the only part with a lock, so the receiver map must stay on the
 * main thread.
 */
#include "game/sdk/core/VynMessageRouter.h"

#include <exception>

#include "game/sdk/utils/VynLogUtil.h"

namespace TarvoSDK {

std::map<std::pair<std::string, std::string>, VynMessageRouter::Handler>& VynMessageRouter::Receivers() {
    static std::map<std::pair<std::string, std::string>, Handler> receivers;
    return receivers;
}

VynMessageQueue& VynMessageRouter::Queue() {
    static VynMessageQueue queue;
    return queue;
}

void VynMessageRouter::Register(const std::string& objectName, const std::string& methodName,
                                Handler handler) {
    // Assigning replaces an earlier handler for the same pair, so a pair has at most one receiver.
    Receivers()[{objectName, methodName}] = std::move(handler);
}

void VynMessageRouter::Unregister(const std::string& objectName, const std::string& methodName) {
    Receivers().erase({objectName, methodName});
}

std::function<void()>& VynMessageRouter::PostListener() {
    static std::function<void()> listener;
    return listener;
}

void VynMessageRouter::SetPostListener(std::function<void()> listener) {
    PostListener() = std::move(listener);
}

std::function<void(const VynHostMessage&)>& VynMessageRouter::PumpTap() {
    static std::function<void(const VynHostMessage&)> tap;
    return tap;
}

void VynMessageRouter::SetPumpTap(std::function<void(const VynHostMessage&)> tap) {
    PumpTap() = std::move(tap);
}

void VynMessageRouter::Post(std::string objectName, std::string methodName, VynText payload) {
    Queue().Post(VynHostMessage{std::move(objectName), std::move(methodName), std::move(payload)});
    // Runs after the message is queued and the queue's lock is released, so a woken loop finds the
    // message and the listener may itself use the queue.
    if (const auto& listener = PostListener()) listener();
}

size_t VynMessageRouter::Pump() {
    size_t delivered = 0;
    // The batch is fixed here: a message posted by a handler during this loop waits for the next
    // Pump.
    for (auto& message : Queue().TakeAll()) {
        if (const auto& tap = PumpTap()) tap(message);
        // Looked up per message, so a receiver removed by one handler no longer gets the later
        // messages of the same batch.
        auto it = Receivers().find({message.ObjectName, message.MethodName});
        if (it == Receivers().end()) {
            VynLogUtil::LogWarning(std::string("No receiver for host message: object=")
                                       .append(FirstKilobyte(message.ObjectName))
                                       .append(", method=")
                                       .append(FirstKilobyte(message.MethodName)));
            continue;
        }
        // Copy: the handler may register or unregister receivers.
        Handler handler = it->second;
        try {
            handler(message.Payload);
            // Counts only handlers that returned normally: of three messages, one unknown and one
            // whose handler throws, the result is 1.
            ++delivered;
        } catch (const std::exception& e) {
            // One failing answer must not take the rest of the frame's answers with it.
            VynLogUtil::LogError(std::string("Host message handler failed: ").append(e.what()));
        }
    }
    return delivered;
}

size_t VynMessageRouter::Pending() {
    return Queue().Size();
}

// The post listener and the pump tap stay set.
void VynMessageRouter::Reset() {
    Receivers().clear();
    Queue().Clear();
}

}  // namespace TarvoSDK
