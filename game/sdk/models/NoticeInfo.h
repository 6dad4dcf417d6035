#pragma once
#include "game/sdk/utils/VynText.h"

namespace TarvoSDK {

// A push notice from the host.
struct NoticeInfo {
    VynText Title;    // "title"
    VynText Content;  // "content"
};

}  // namespace TarvoSDK
