/*
 * Works out where the game keeps its data and finds its assets, and checks both folders before
 * use. The two Default functions only compute a path: they try candidates in order, return the
 * first that fits and create nothing. CheckAssetsDir and PrepareDataDir return nullopt when the
 * folder will do, else a text for the player.
 */
#include "app/AppPaths.h"

#include <cstdlib>
#include <system_error>

#include "game/save/PrefsStore.h"

namespace app {

std::filesystem::path DefaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // The XDG rules call for an absolute path, so a relative value is passed over and HOME is
    // tried next.
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "clearway";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "clearway";
    return std::filesystem::current_path() / ".clearway";
}

std::filesystem::path DefaultAssetsDir(const char* argv0) {
    std::error_code ec;
#ifdef CLEARWAY_SOURCE_ASSETS
    std::filesystem::path source = CLEARWAY_SOURCE_ASSETS;
    if (std::filesystem::is_directory(source, ec)) return source;
#endif
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec && argv0) exe = std::filesystem::absolute(argv0, ec);
    auto dir = exe.parent_path();
    // For a program in /usr/bin this tries /usr/bin/assets, then
    // /usr/bin/../share/clearway/assets.
    for (auto candidate : {dir / "assets", dir / ".." / "share" / "clearway" / "assets"}) {
        if (std::filesystem::is_directory(candidate, ec)) return candidate;
    }
    // Returned unchecked and relative to the working directory; CheckAssetsDir can tell whether it
    // holds anything.
    return "assets";
}

std::optional<std::string> CheckAssetsDir(const std::filesystem::path& dir) {
    std::string missing;
    for (const char* sub : {"Configs", "Strings"}) {
        std::error_code ec;
        if (std::filesystem::is_directory(dir / sub, ec)) continue;
        if (!missing.empty()) missing += " and ";
        missing += std::string(sub) + "/";
    }
    if (missing.empty()) return std::nullopt;
    return "the assets folder " + dir.string() + " has no " + missing +
           "; give --assets the game's assets folder (assets/ in the source tree)";
}

std::optional<std::string> PrepareDataDir(const std::filesystem::path& dir) {
    if (dir.empty()) return std::string("the data folder is empty; give --data-dir a folder");
    if (auto err = game::PrefsStore::CheckFolder(dir))
        return "cannot use data folder " + dir.string() + ": " + *err;
    std::error_code ec;
    // An existing folder is no error here, so repeated runs pass.
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir)) {
        return "cannot use data folder " + dir.string() + ": " + (ec ? ec.message() : "not a folder");
    }
    return std::nullopt;
}

}  // namespace app
