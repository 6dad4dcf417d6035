#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "game/sdk/core/IVynHost.h"

namespace app {

// On a desktop the legal pages are files of the game, opened in the system browser; every other
// call goes on to the desktop host. Where no browser can be started, a tip names the page.
class LegalPagesHost final : public TarvoSDK::IVynHost {
public:
    // Starts the browser on a file; false when it could not be started.
    using Opener = std::function<bool(const std::filesystem::path&)>;

    LegalPagesHost(std::shared_ptr<TarvoSDK::IVynHost> inner, std::filesystem::path pagesDir, Opener opener);

    TarvoSDK::VynHostResult Call(const std::string& method, const TarvoSDK::VynText& requestId,
                                 const TarvoSDK::VynText& jsonParams) override;

    // xdg-open, without waiting for it.
    static bool OpenWithSystem(const std::filesystem::path& file);

private:
    bool Show(const char* page, const char* tipKey);

    std::shared_ptr<TarvoSDK::IVynHost> _inner;
    std::filesystem::path _pagesDir;
    Opener _opener;
};

}  // namespace app
