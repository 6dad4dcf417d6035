#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace app {

// $XDG_DATA_HOME/clearway, else ~/.local/share/clearway; an explicit --data-dir wins.
std::filesystem::path DefaultDataDir();
// The source tree's assets/ when it still exists, else assets/ beside the executable.
std::filesystem::path DefaultAssetsDir(const char* argv0);

// An error naming what is missing when `dir` lacks the game's resources (Configs/, Strings/).
std::optional<std::string> CheckAssetsDir(const std::filesystem::path& dir);

// Creates the folder if needed; returns an error text when it cannot be used (also for an
// empty path, or one too long for the store's file names).
std::optional<std::string> PrepareDataDir(const std::filesystem::path& dir);

}  // namespace app
