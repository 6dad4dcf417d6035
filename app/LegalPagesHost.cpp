#include "app/LegalPagesHost.h"

#include <spawn.h>
#include <sys/wait.h>

#include <csignal>

#include "engine/core/Log.h"
#include "game/ui/UIBase.h"

extern char** environ;

namespace app {

LegalPagesHost::LegalPagesHost(std::shared_ptr<TarvoSDK::IVynHost> inner, std::filesystem::path pagesDir,
                               Opener opener)
    : _inner(std::move(inner)), _pagesDir(std::move(pagesDir)), _opener(std::move(opener)) {}

bool LegalPagesHost::OpenWithSystem(const std::filesystem::path& file) {
    // The child is never waited for: let the system reap it.
    std::signal(SIGCHLD, SIG_IGN);
    std::string path = file.string();
    char program[] = "xdg-open";
    char* argv[] = {program, path.data(), nullptr};
    pid_t pid = 0;
    return posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) == 0;
}

bool LegalPagesHost::Show(const char* page, const char* tipKey) {
    const std::filesystem::path file = _pagesDir / page;
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec) && _opener && _opener(file)) return true;
    engine::log::Warn(std::string("could not open ") + file.string());
    game::UIBase::ShowTips(tipKey);
    return false;
}

TarvoSDK::VynHostResult LegalPagesHost::Call(const std::string& method, const TarvoSDK::VynText& requestId,
                                             const TarvoSDK::VynText& jsonParams) {
    if (method == "openPrivacyPolicy") Show("PrivacyPolicy.html", "PrivacyPolicy");
    if (method == "openTermsOfService") Show("TermsOfUse.html", "TermsOfUse");
    if (_inner) return _inner->Call(method, requestId, jsonParams);
    return TarvoSDK::VynHostResult::Ok(std::nullopt);
}

}  // namespace app
