// The executable: command line, composition root.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/AppPaths.h"
#include "app/LevelsCommand.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

int main(int argc, char** argv) {
    CLI::App cli{"Clearway: clear the board, one line at a time."};
    cli.set_version_flag("--version", "clearway 0.1");

    std::string dataDir;
    std::string assetsDir;
    cli.add_option("--data-dir", dataDir, "Folder for saved progress and logs")->option_text("DIR");
    cli.add_option("--assets", assetsDir, "Folder the game reads its resources from")
        ->option_text("DIR")
        ->check(CLI::ExistingDirectory);

    // Subcommands and modes register here.
    app::LevelsCommand levels(cli, argv[0]);

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    if (levels.Selected()) return levels.Run();

    std::filesystem::path data = dataDir.empty() ? app::DefaultDataDir() : std::filesystem::path(dataDir);
    engine::Resources::SetRoot(assetsDir.empty() ? app::DefaultAssetsDir(argv[0]) : std::filesystem::path(assetsDir));

    if (auto err = app::PrepareDataDir(data)) {
        std::fprintf(stderr, "clearway: %s\n", err->c_str());
        return 1;
    }
    std::printf("%s\n", cli.help().c_str());
    return 0;
}
