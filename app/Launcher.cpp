// `clearway`: the level tool runs in this small program, which never maps SDL; every other run
// (a window, headless play, a picture) is handed to the game's program beside it.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "app/LevelsCommand.h"

namespace {

// Becomes the game's program with the same arguments: the process id, its signals and its
// standard streams stay the ones the caller holds.
[[noreturn]] void RunGame(char** argv) {
    constexpr const char* kGame = "clearway-window";
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) self = argv[0];
    if (self.has_parent_path()) {
        const std::filesystem::path game = self.parent_path() / kGame;
        ::execv(game.c_str(), argv);
        std::fprintf(stderr, "clearway: cannot start %s: %s\n", game.c_str(), std::strerror(errno));
    } else {
        ::execvp(kGame, argv);
        std::fprintf(stderr, "clearway: cannot start %s: %s\n", kGame, std::strerror(errno));
    }
    std::_Exit(1);
}

}  // namespace

int main(int argc, char** argv) {
    bool namesLevels = false;
    for (int i = 1; i < argc && !namesLevels; ++i) namesLevels = std::string_view(argv[i]) == "levels";
    if (!namesLevels) RunGame(argv);

    // Only what the level tool reads; anything else, help and errors too, the game's program
    // answers exactly as before.
    CLI::App cli{"Clearway: clear the board, one line at a time."};
    std::string assetsDir;
    cli.add_option("--assets", assetsDir)->check(CLI::ExistingDirectory);
    app::LevelsCommand levels(cli, argv[0]);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError&) {
        RunGame(argv);
    }
    if (!levels.Selected() || levels.NeedsWindow()) RunGame(argv);
    return levels.Run();
}
