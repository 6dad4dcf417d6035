#pragma once
#include <cstdint>
#include <string>

namespace TarvoSDK {

class VynGuid {
public:
    // A fresh random (version 4) GUID as 36 lowercase characters, 8-4-4-4-12. Drawn from
    // std::random_device, never from the game's seeded stream, so level seeds stay untouched.
    static std::string NewGuid();
    // A recorded session and its replay draw the same ids from this seed (the host's
    // answers carry them); 0 goes back to real entropy.
    static void UseSeed(uint64_t seed);
};

}  // namespace TarvoSDK
