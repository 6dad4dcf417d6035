#include "game/sdk/callback/VynCallbackManager.h"

#include "game/sdk/core/VynSDK.h"
#include "game/sdk/services/VynEventService.h"
#include "game/sdk/utils/VynJsonUtil.h"
#include "game/sdk/utils/VynLogUtil.h"

namespace TarvoSDK {

std::unordered_map<std::string, std::shared_ptr<IVynCallbackHandler>>& VynCallbackManager::Handlers() {
    static std::unordered_map<std::string, std::shared_ptr<IVynCallbackHandler>> handlers;
    return handlers;
}

void VynCallbackManager::Register(const std::string& requestId,
                                  std::shared_ptr<IVynCallbackHandler> handler) {
    Handlers()[requestId] = std::move(handler);
}

void VynCallbackManager::Unregister(const std::string& requestId) {
    Handlers().erase(requestId);
}

bool VynCallbackManager::IsRegistered(const std::string& requestId) {
    return Handlers().contains(requestId);
}

size_t VynCallbackManager::Count() {
    return Handlers().size();
}

void VynCallbackManager::Reset() {
    Handlers().clear();
}

void VynCallbackManager::DispatchCallback(std::optional<std::string_view> json) {
    if (json && json->size() > kMaxHostText) {
        VynLogUtil::LogWarning(std::string("Callback dropped: ")
                                   .append(std::to_string(json->size()))
                                   .append(" bytes is over the 1 MiB limit, starts with: ")
                                   .append(FirstKilobyte(*json)));
        return;
    }
    VynLogUtil::Log(std::string("Callback received: ").append(json ? *json : std::string_view()));

    auto data = VynJsonUtil::FromJson<VynCallbackData>(json);
    if (!data) {
        VynLogUtil::LogError("Failed to parse callback JSON");
        return;
    }
    if (data->RequestId && *data->RequestId == kPushEventRequestId) {
        VynSDK::Events().Dispatch(*json);
        return;
    }
    if (!data->RequestId || data->RequestId->empty()) {
        VynLogUtil::LogWarning(
            std::string("Callback missing requestId, eventName=").append(OrEmpty(data->EventName)));
        return;
    }
    auto& handlers = Handlers();
    auto it = handlers.find(*data->RequestId);
    if (it == handlers.end()) {
        VynLogUtil::LogWarning(std::string("No handler for requestId=")
                                   .append(*data->RequestId)
                                   .append(", eventName=")
                                   .append(OrEmpty(data->EventName)));
        return;
    }
    // Hold the handler: an action may register or unregister requests while it runs.
    std::shared_ptr<IVynCallbackHandler> handler = it->second;
    if (handler->HandleEvent(*data)) {
        auto again = handlers.find(*data->RequestId);
        if (again != handlers.end() && again->second == handler) handlers.erase(again);
    }
}

}  // namespace TarvoSDK
