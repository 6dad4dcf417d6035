#pragma once
// Tells the developer console about the running game: its clock, tweens, routines, scene, pools
// and settings.
#include <vector>

#include "platform/sdl/MemoryCounts.h"

namespace platform::sdl::console {
class DevConsole;
struct GameSettings;
}  // namespace platform::sdl::console

namespace app {

class Runtime;

void LinkConsole(platform::sdl::console::DevConsole& console, Runtime& runtime);

// The game's saved switches, country and summary for the console's settings window.
platform::sdl::console::GameSettings ConsoleSettings();

// The game's object pools that exist now: out and queued objects of each.
std::vector<platform::sdl::PoolCount> GamePools();

}  // namespace app
