/*
 * Asks the host for the user's profile and reads the answer from the call's return value. A
 * missing, empty, oversized or unreadable answer gives nothing.
 */
#include "game/sdk/services/VynUserService.h"

#include <memory>

#include "game/sdk/core/VynBridge.h"
#include "game/sdk/utils/VynJsonUtil.h"
#include "game/sdk/utils/VynLogUtil.h"

namespace TarvoSDK {

std::optional<VynUserModel> VynUserService::GetUserInfo() {
    VynText answer = VynBridge::Call("getUserInfo", std::nullopt, std::nullopt);
    if (!answer || answer->empty()) {
        VynLogUtil::LogWarning("GetUserInfo returned empty response");
        return std::nullopt;
    }
    // An answer of exactly kMaxHostText bytes still passes.
    if (answer->size() > kMaxHostText) {
        VynLogUtil::LogWarning(std::string("GetUserInfo dropped: ")
                                   .append(std::to_string(answer->size()))
                                   .append(" bytes is over the 1 MiB limit, starts with: ")
                                   .append(FirstKilobyte(*answer)));
        return std::nullopt;
    }
    // The parser gets a view of answer, which outlives the call.
    return VynJsonUtil::FromJson<VynUserModel>(answer);
}

}  // namespace TarvoSDK
