/*
 * Opens the privacy policy and terms pages in the system browser and hands calls on to an inner
 * host. Call picks the page, Show starts the opener on its file, and Watch polls the returned Exit
 * from a timer until the child has ended. A page that cannot be opened leads to a log warning and
 * a tip.
 */
#include "app/LegalPagesHost.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Timers.h"
#include "game/ui/UIBase.h"

extern char** environ;

namespace app {

LegalPagesHost::LegalPagesHost(std::shared_ptr<TarvoSDK::IVynHost> inner, std::filesystem::path pagesDir,
                               Opener opener, engine::Timers* timers)
    : _inner(std::move(inner)), _pagesDir(std::move(pagesDir)), _opener(std::move(opener)), _timers(timers) {}

std::optional<LegalPagesHost::Exit> LegalPagesHost::Spawn(const char* program, const std::string& argument) {
    std::string name = program, arg = argument;
    char* argv[] = {name.data(), arg.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) return std::nullopt;
    return Exit([pid]() -> std::optional<int> {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == 0) return std::nullopt;
        // An interrupted wait is tried again at the next poll. Any other error counts as a normal
        // end, so no tip follows.
        if (done < 0) return errno == EINTR ? std::nullopt : std::optional<int>(0);  // reaped elsewhere
        if (WIFEXITED(status)) return WEXITSTATUS(status);
        // A child killed by a signal gives 128 plus the signal number, as shells do: SIGTERM (15)
        // becomes 143, which Watch reports as a failure.
        return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    });
}

std::optional<LegalPagesHost::Exit> LegalPagesHost::OpenWithSystem(const std::filesystem::path& file) {
    return Spawn("xdg-open", file.string());
}

namespace {

// Polled once a frame on real time, so a paused game still reaps it.
void Watch(engine::Timers* timers, LegalPagesHost::Exit exit, std::string file, std::string tipKey) {
    timers->After(
        nullptr, 0,
        [timers, exit = std::move(exit), file = std::move(file), tipKey = std::move(tipKey)]() mutable {
            const std::optional<int> code = exit();
            // The timer fires once, so a child still running needs a new one; the captures move
            // into it and must not be used here afterwards.
            if (!code) return Watch(timers, std::move(exit), std::move(file), std::move(tipKey));
            if (*code == 0) return;
            engine::log::Warn("could not open " + file + ": the browser ended with " + std::to_string(*code));
            game::UIBase::ShowTips(tipKey);
        },
        true);
}

}  // namespace

bool LegalPagesHost::Show(const char* page, const char* tipKey) {
    const std::filesystem::path file = _pagesDir / page;
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec) && _opener) {
        if (std::optional<Exit> started = _opener(file)) {
            if (_timers && *started) Watch(_timers, std::move(*started), file.string(), tipKey);
            return true;
        }
    }
    engine::log::Warn(std::string("could not open ") + file.string());
    game::UIBase::ShowTips(tipKey);
    return false;
}

TarvoSDK::VynHostResult LegalPagesHost::Call(const std::string& method, const TarvoSDK::VynText& requestId,
                                             const TarvoSDK::VynText& jsonParams) {
    // Both page calls also go on to the inner host, and its result is what the caller gets,
    // whether or not the page opened.
    if (method == "openPrivacyPolicy") Show("PrivacyPolicy.html", "PrivacyPolicy");
    if (method == "openTermsOfService") Show("TermsOfUse.html", "TermsOfUse");
    if (_inner) return _inner->Call(method, requestId, jsonParams);
    return TarvoSDK::VynHostResult::Ok(std::nullopt);
}

}  // namespace app
