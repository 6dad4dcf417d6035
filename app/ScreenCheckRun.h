#pragma once
// --check-screens: builds every screen of the catalogue in every language with the real fonts
// and reports texts that do not fit and widgets that run into each other.
#include <string>

namespace platform::sdl {
class App;
}

namespace app {

// Checks one screen, or all when `only` is empty; prints one line per problem. Returns 0 when
// there is none, 1 otherwise.
int CheckScreens(platform::sdl::App& window, const std::string& only);

}  // namespace app
