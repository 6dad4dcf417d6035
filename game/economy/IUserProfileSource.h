#pragma once
#include <optional>
#include <string>

namespace game {

// The parts of the host's user profile the game reads. A field the host left out is empty.
struct UserProfile {
    std::optional<std::string> Country;   // as the host sends it, lower or upper case
    std::optional<std::string> Language;  // "en", "in", ...
    std::optional<int> WhiteApp;          // 1 = on the host's allow list

    // For the log: no identifiers of the player or the device.
    std::string Describe() const;
};

// Where GameData::SetData reads the profile from; the SDK's user service implements it.
class IUserProfileSource {
public:
    virtual ~IUserProfileSource() = default;
    // Nothing when the host gave no profile or an unreadable one.
    virtual std::optional<UserProfile> GetUserInfo() = 0;
};

}  // namespace game
