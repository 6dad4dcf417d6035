#pragma once
// The play screen in the window or headless, and the autoplay soak run.
#include <functional>
#include <optional>

#include "engine/input/InputEvents.h"
#include "engine/render/DrawList.h"
#include "game/levels/ChallengeDate.h"

namespace platform::sdl {
class App;
}

namespace app {

class SessionLink;

struct PlayRunOptions {
    int Level = 0;                        // 0: the saved level
    int Autoplay = 0;                     // levels to play by itself; 0 plays by hand
    bool NoDraw = false;                  // autoplay draws one sampled frame per level only
    bool LoseFirst = false;               // autoplay loses each level once, then revives or restarts
    bool AcceptAds = false;               // autoplay takes the ads the level-end screens offer
    std::optional<game::Date> Challenge;  // plays this day's challenge instead
    SessionLink* Session = nullptr;       // a recording or replay of this run
    bool Clumsy = false;                  // autoplay bumps a line per level and uses a hint once
    std::function<void()> AfterStep;      // called after every step of the game (the layout report)
    // Before every frame: more input and the window size (the monkey).
    std::function<void(engine::input::InputQueue&, engine::render::DrawList&)> BeforeFrame;
};

int RunPlay(platform::sdl::App& window, const PlayRunOptions& options);

}  // namespace app
