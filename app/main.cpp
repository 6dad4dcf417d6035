// The executable: command line, composition root.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/AppPaths.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/sdk/core/VynBridge.h"
#include "game/sdk/host/VynDesktopHost.h"

int main(int argc, char** argv) {
    CLI::App cli{"Clearway: clear the board, one line at a time."};
    cli.set_version_flag("--version", "clearway 0.1");

    std::string dataDir;
    std::string assetsDir;
    cli.add_option("--data-dir", dataDir, "Folder for saved progress and logs")->option_text("DIR");
    cli.add_option("--assets", assetsDir, "Folder the game reads its resources from")
        ->option_text("DIR")
        ->check(CLI::ExistingDirectory);

    // The desktop host's profile: try any language and currency without changing the system locale.
    std::string language;
    std::string country;
    cli.add_option("--language", language, "Language the desktop host reports, e.g. pt")
        ->option_text("CODE")
        ->check(CLI::Validator(
            [](std::string& v) {
                bool ok = v.size() >= 2 && v.size() <= 3 && std::all_of(v.begin(), v.end(), [](unsigned char c) { return std::isalpha(c) != 0; });
                return ok ? std::string() : "expected a 2- or 3-letter language code";
            },
            "LANG"));
    cli.add_option("--country", country, "Country the desktop host reports, e.g. br")
        ->option_text("CODE")
        ->check(CLI::Validator(
            [](std::string& v) {
                bool ok = v.size() == 2 && std::all_of(v.begin(), v.end(), [](unsigned char c) { return std::isalpha(c) != 0; });
                return ok ? std::string() : "expected a 2-letter country code";
            },
            "COUNTRY"));

    // Subcommands and modes register here.

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }

    std::filesystem::path data = dataDir.empty() ? app::DefaultDataDir() : std::filesystem::path(dataDir);
    engine::Resources::SetRoot(assetsDir.empty() ? app::DefaultAssetsDir(argv[0]) : std::filesystem::path(assetsDir));

    if (auto err = app::PrepareDataDir(data)) {
        std::fprintf(stderr, "clearway: %s\n", err->c_str());
        return 1;
    }
#if !defined(__ANDROID__)
    // A desktop has no host application: the desktop host answers the SDK's calls.
    TarvoSDK::VynBridge::SetHost(
        std::make_shared<TarvoSDK::VynDesktopHost>(TarvoSDK::VynDesktopHost::Options{data, language, country}));
#endif
    std::printf("%s\n", cli.help().c_str());
    return 0;
}
