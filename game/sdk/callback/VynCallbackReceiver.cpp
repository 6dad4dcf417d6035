/*
 * Keeps the single receiver object and connects it to the router. A message pumped under its two
 * names runs the registered lambda, which passes the text through OnEvent to VynCallbackManager.
 */
#include "game/sdk/callback/VynCallbackReceiver.h"

#include <memory>

#include "game/sdk/callback/VynCallbackManager.h"
#include "game/sdk/core/VynMessageRouter.h"
#include "game/sdk/utils/VynLogUtil.h"

namespace TarvoSDK {

namespace {
std::unique_ptr<VynCallbackReceiver>& Slot() {
    static std::unique_ptr<VynCallbackReceiver> instance;
    return instance;
}
}  // namespace

VynCallbackReceiver* VynCallbackReceiver::Instance() {
    return Slot().get();
}

void VynCallbackReceiver::AutoCreate() {
    if (Slot()) return;
    Slot() = std::make_unique<VynCallbackReceiver>();
    // The lambda looks the receiver up for each message instead of capturing a pointer, so it
    // never holds one that Reset has destroyed.
    VynMessageRouter::Register(std::string(ObjectName), std::string(MethodName), [](const VynText& payload) {
        if (auto* receiver = Instance()) receiver->OnEvent(payload);
    });
    VynLogUtil::Log("VynSDKCallback Object created");
}

void VynCallbackReceiver::OnEvent(const VynText& json) {
    VynCallbackManager::DispatchCallback(json);
}

void VynCallbackReceiver::Reset() {
    if (!Slot()) return;
    VynMessageRouter::Unregister(std::string(ObjectName), std::string(MethodName));
    Slot().reset();
}

}  // namespace TarvoSDK
