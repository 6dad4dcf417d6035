#pragma once
#include <optional>
#include <vector>

#include "game/sdk/utils/VynText.h"

namespace TarvoSDK {

struct AbTestJoin {
    int TestId = 0;   // "testId"
    int GroupId = 0;  // "groupId"
    VynText Tag;      // "tag"
};

struct AbTestInfo {
    VynText AbTags;                                  // "ab_tags"
    std::optional<std::vector<AbTestJoin>> AbLists;  // "ab_lists"
};

// The user's profile as the host reports it.
struct VynUserModel {
    VynText UserId;                                  // "userId"
    VynText Country;                                 // "country", as the host sends it (either case)
    VynText Language;                                // "language"
    VynText Currency;                                // "currency"
    VynText Channel;                                 // "channel"
    VynText TimeZone;                                // "timeZone"
    VynText Model;                                   // "model"
    VynText Brand;                                   // "brand"
    int WhiteApp = 0;                                // "whiteApp"
    std::optional<TarvoSDK::AbTestInfo> AbTestInfo;  // "abTestInfo"

    // Only exactly 1 means the install is on the host's allow list.
    bool IsWhiteApp() const { return WhiteApp == 1; }
};

}  // namespace TarvoSDK
