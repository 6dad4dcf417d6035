#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/sdk/core/IVynHost.h"

namespace engine {
class Timers;
}

namespace app {

// On a desktop the legal pages are files of the game, opened in the system browser; every other
// call goes on to the desktop host. Where no browser can be started, a tip names the page.
class LegalPagesHost final : public TarvoSDK::IVynHost {
public:
    // A started program: its exit code once it has ended, nothing while it still runs.
    using Exit = std::function<std::optional<int>()>;
    // Starts the browser on a file; nothing when it could not be started.
    using Opener = std::function<std::optional<Exit>(const std::filesystem::path&)>;

    // With timers, a started browser is watched each frame: one that ends with an error (no
    // browser behind xdg-open) shows the tip too.
    LegalPagesHost(std::shared_ptr<TarvoSDK::IVynHost> inner, std::filesystem::path pagesDir, Opener opener,
                   engine::Timers* timers = nullptr);

    TarvoSDK::VynHostResult Call(const std::string& method, const TarvoSDK::VynText& requestId,
                                 const TarvoSDK::VynText& jsonParams) override;

    // xdg-open, without waiting for it.
    static std::optional<Exit> OpenWithSystem(const std::filesystem::path& file);
    // Starts `program` (looked up on PATH) with one argument. Its Exit reaps the child without
    // blocking; the process keeps its own SIGCHLD handling.
    static std::optional<Exit> Spawn(const char* program, const std::string& argument);

private:
    bool Show(const char* page, const char* tipKey);

    std::shared_ptr<TarvoSDK::IVynHost> _inner;
    std::filesystem::path _pagesDir;
    Opener _opener;
    engine::Timers* _timers;
};

}  // namespace app
