#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "game/sdk/callback/IVynCallbackHandler.h"

namespace TarvoSDK {

// Matches each host answer to the handler of the request that caused it. Main thread only.
class VynCallbackManager {
public:
    // Stores the handler, replacing any under that id.
    static void Register(const std::string& requestId, std::shared_ptr<IVynCallbackHandler> handler);
    static void Unregister(const std::string& requestId);
    // One answer from the host; a missing text (a null from the host) is reported and dropped.
    static void DispatchCallback(std::optional<std::string_view> json);

    static bool IsRegistered(const std::string& requestId);
    static size_t Count();
    // Tests start from an empty registry.
    static void Reset();

private:
    static std::unordered_map<std::string, std::shared_ptr<IVynCallbackHandler>>& Handlers();
};

}  // namespace TarvoSDK
