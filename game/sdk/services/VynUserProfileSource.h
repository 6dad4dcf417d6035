#pragma once
#include "game/economy/IUserProfileSource.h"

namespace TarvoSDK {

// Lets GameData::SetData read the profile through the SDK's user service.
class VynUserProfileSource final : public game::IUserProfileSource {
public:
    std::optional<game::UserProfile> GetUserInfo() override;
};

}  // namespace TarvoSDK
