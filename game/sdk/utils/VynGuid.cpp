/*
 * Makes GUID text from system entropy or, once UseSeed has had a nonzero seed, from a repeatable
 * generator. The seed must be set before the first id that has to repeat.
 */
#include "game/sdk/utils/VynGuid.h"

#include <array>
#include <cstdint>
#include <random>

#include "engine/core/Random.h"

namespace TarvoSDK {

namespace {
// Main thread only, like every bridge call.
struct SeededIds {
    engine::Random Ids;
    bool On = false;
};
SeededIds& Seeded() {
    static SeededIds seeded;
    return seeded;
}
}  // namespace

void VynGuid::UseSeed(uint64_t seed) {
    Seeded().On = seed != 0;
    // Folds both halves into 32 bits: 0x0000000100000002 becomes 3.
    Seeded().Ids.Seed(static_cast<int>(seed ^ (seed >> 32)));
}

std::string VynGuid::NewGuid() {
    thread_local std::random_device device;
    SeededIds& seeded = Seeded();
    std::array<uint8_t, 16> bytes{};
    for (size_t i = 0; i < bytes.size(); i += 4) {
        uint32_t word = seeded.On ? seeded.Ids.Next() : device();
        // Lowest byte first, so 0x11223344 is stored as 44 33 22 11.
        for (size_t k = 0; k < 4; ++k) bytes[i + k] = static_cast<uint8_t>(word >> (8 * k));
    }
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant

    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Hyphens before these bytes give the 8-4-4-4-12 grouping.
        if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
        text.push_back(kHex[bytes[i] >> 4]);
        text.push_back(kHex[bytes[i] & 0x0F]);
    }
    return text;
}

}  // namespace TarvoSDK
