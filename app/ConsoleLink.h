#pragma once
// Tells the developer console about the running game: its clock, tweens, routines and scene.
namespace platform::sdl::console {
class DevConsole;
}

namespace app {

class Runtime;

void LinkConsole(platform::sdl::console::DevConsole& console, Runtime& runtime);

}  // namespace app
