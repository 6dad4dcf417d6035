#pragma once
#include <string>

namespace TarvoSDK {

class VynGuid {
public:
    // A fresh random (version 4) GUID as 36 lowercase characters, 8-4-4-4-12. Drawn from
    // std::random_device, never from the game's seeded stream, so level seeds stay untouched.
    static std::string NewGuid();
};

}  // namespace TarvoSDK
