#include "game/sdk/services/VynUserProfileSource.h"

#include "game/sdk/core/VynSDK.h"
#include "game/sdk/services/VynUserService.h"

namespace TarvoSDK {

std::optional<game::UserProfile> VynUserProfileSource::GetUserInfo() {
    std::optional<VynUserModel> user = VynSDK::User().GetUserInfo();
    if (!user) return std::nullopt;
    game::UserProfile profile;
    profile.Country = user->Country;
    profile.Language = user->Language;
    // The model reads an absent "whiteApp" as 0, which is also "not on the list".
    profile.WhiteApp = user->WhiteApp;
    return profile;
}

}  // namespace TarvoSDK
