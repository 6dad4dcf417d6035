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
    // root, by ".." or by a symbolic link that leads outside it.
    static std::optional<std::filesystem::path> Find(std::string_view path, Kind kind);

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
