#pragma once
#include <optional>

#include "game/sdk/utils/VynText.h"

namespace TarvoSDK {

struct VynCallbackDataPayload {
    int Code = 0;          // "code"
    VynText Message;       // "message"
    VynText AdScene;       // "adScene"
    bool Success = false;  // "success"
};

// One answer from the host.
struct VynCallbackData {
    VynText EventName;                           // "eventName"
    VynText RequestId;                           // "requestId"; "__event__" for a push event
    std::optional<VynCallbackDataPayload> Data;  // "data", may be absent
};

inline constexpr std::string_view kPushEventRequestId = "__event__";

}  // namespace TarvoSDK
