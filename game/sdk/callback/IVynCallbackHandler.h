#pragma once
#include <functional>
#include <string>

#include "game/sdk/callback/VynCallbackData.h"

namespace TarvoSDK {

using VynAction = std::function<void()>;
using VynFailAction = std::function<void(int code, const std::string& message)>;
using VynAdAction = std::function<void(const std::string& adScene)>;
using VynAdFailAction = std::function<void(const std::string& adScene, int code, const std::string& message)>;

// Turns one host answer into the caller's actions.
class IVynCallbackHandler {
public:
    virtual ~IVynCallbackHandler() = default;
    // true: the request is finished and the handler is discarded; false: keep it for more answers.
    virtual bool HandleEvent(const VynCallbackData& data) = 0;
};

// The code and message of a failure answer: -1 and "Unknown error" when the payload or its
// message is missing.
int FailureCode(const VynCallbackData& data);
std::string FailureMessage(const VynCallbackData& data);

}  // namespace TarvoSDK
