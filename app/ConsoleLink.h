#pragma once
// Tells the developer console about the running game: its clock, tweens, routines, scene and pools.
#include <vector>

#include "platform/sdl/MemoryCounts.h"

namespace platform::sdl::console {
class DevConsole;
}

namespace app {

class Runtime;

void LinkConsole(platform::sdl::console::DevConsole& console, Runtime& runtime);

// The game's object pools that exist now: out and queued objects of each.
std::vector<platform::sdl::PoolCount> GamePools();

}  // namespace app
