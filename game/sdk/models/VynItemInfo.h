#pragma once
#include "game/sdk/utils/VynText.h"

namespace TarvoSDK {

// Analytics of one item use.
struct VynItemInfo {
    VynText ItemId;    // "itemId"
    VynText ItemName;  // "itemName"
    int Count = 0;     // "count"
};

}  // namespace TarvoSDK
