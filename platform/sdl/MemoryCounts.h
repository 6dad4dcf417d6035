#pragma once
// What the console's memory window lists: a cache's entries and the bytes its pixels take (0
// when it holds no pixels), and a pool's objects out and queued.
#include <cstddef>
#include <string>

namespace platform::sdl {

struct CacheCount {
    std::string Name;
    size_t Entries = 0;
    size_t Bytes = 0;
};

struct PoolCount {
    std::string Name;
    size_t InUse = 0;
    size_t Free = 0;
};

}  // namespace platform::sdl
