#pragma once
#include <optional>

#include "game/sdk/models/VynUserModel.h"

namespace TarvoSDK {

class VynUserService {
public:
    // The profile the host returns synchronously; nothing when it is empty or malformed.
    std::optional<VynUserModel> GetUserInfo();
};

}  // namespace TarvoSDK
