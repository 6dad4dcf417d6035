#pragma once
// The play screen in the window or headless, and the autoplay soak run.
namespace platform::sdl {
class App;
}

namespace app {

struct PlayRunOptions {
    int Level = 0;           // 0: the saved level
    int Autoplay = 0;        // levels to play by itself; 0 plays by hand
    bool NoDraw = false;     // autoplay draws one sampled frame per level only
    bool LoseFirst = false;  // autoplay loses each level once, then revives or restarts
};

int RunPlay(platform::sdl::App& window, const PlayRunOptions& options);

}  // namespace app
