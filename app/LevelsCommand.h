#pragma once
#include <memory>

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
    // Runs the chosen subcommand; the process exit status.
    int Run();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace app
