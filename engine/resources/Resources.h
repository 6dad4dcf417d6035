#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Resources by path without extension under the assets folder:
// "Configs/Normal/level_1" finds assets/Configs/Normal/level_1.json.
// A missing resource is an ordinary empty answer, never an exception.
class Resources {
public:
    enum class Kind { Text, Audio, Sprite };

    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();

    // The file a resource path names, trying the kind's extensions in their fixed order
    // (text: .json, .txt; audio: .ogg, .wav; sprite: .png, .svg). Rejects paths that leave the
    // root, by ".." or by a symbolic link that leads outside it. A name that is there but cannot
    // be read as a file (a link out of the root, a loop of links, a folder, a FIFO) is refused
    // with one warning naming it.
    static std::optional<std::filesystem::path> Find(std::string_view path, Kind kind);
    // Why Find refused the resource since the root was set; empty when it did not.
    static std::optional<std::string> Refusal(std::string_view path);
    // One warning per run for a resource the game wanted and did without: what it is, why it
    // is not there (refused, or the first folder on its path that is missing) and what happens
    // instead ("missing sound Audio/Mistake (not found): silent").
    static void WarnMissing(std::string_view path, std::string_view what, std::string_view consequence = {});

    // Text content, cached. Empty optional when absent or unreadable. Safe to call from several
    // threads at once (the level tool builds boards in parallel); SetRoot is not.
    static std::optional<std::string> LoadText(std::string_view path);

    static void ClearCache();
    // Texts held by the cache (absent ones too) and their bytes.
    struct CacheSize {
        size_t Entries = 0, Bytes = 0;
    };
    static CacheSize CachedText();
};

}  // namespace engine
