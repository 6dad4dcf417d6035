#pragma once
#include <memory>
#include <string>

namespace CLI {
class App;
}

namespace app {

// `clearway levels dump|view|check|make`: the level makers' tool. Headless: it starts no video,
// audio or fonts and never opens the player's saved data.
class LevelsCommand {
public:
    LevelsCommand(CLI::App& cli, const char* argv0);
    ~LevelsCommand();

    bool Selected() const;
    // `render` draws with the SDL front end, which only the game's program links.
    bool NeedsWindow() const;
    using RenderFn = int (*)(const std::string& levelOrFile, const std::string& out, int width, int height);
    void SetRender(RenderFn render);
    // Runs the chosen subcommand; the process exit status.
    int Run();

private:
    int RunChosen();
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace app
