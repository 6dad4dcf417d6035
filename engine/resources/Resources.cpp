#include "engine/resources/Resources.h"

#include <fstream>
#include <map>
#include <span>
#include <sstream>

namespace engine {

namespace {
std::filesystem::path& RootRef() {
    static std::filesystem::path root = "assets";
    return root;
}
std::map<std::string, std::optional<std::string>, std::less<>>& TextCache() {
    static std::map<std::string, std::optional<std::string>, std::less<>> cache;
    return cache;
}

bool SafeRelative(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
    std::filesystem::path p{std::string(path)};
    for (const auto& part : p) {
        if (part == "..") return false;
    }
    return path.find('\0') == std::string_view::npos;
}
}  // namespace

void Resources::SetRoot(std::filesystem::path root) {
    RootRef() = std::move(root);
    ClearCache();
}

const std::filesystem::path& Resources::Root() {
    return RootRef();
}

std::optional<std::filesystem::path> Resources::Find(std::string_view path, Kind kind) {
    if (!SafeRelative(path)) return std::nullopt;
    static const char* const text[] = {".json", ".txt"};
    static const char* const audio[] = {".ogg", ".wav"};
    static const char* const sprite[] = {".png", ".svg"};
    std::span<const char* const> exts = kind == Kind::Text    ? std::span<const char* const>(text)
                                        : kind == Kind::Audio ? std::span<const char* const>(audio)
                                                              : std::span<const char* const>(sprite);
    for (const char* ext : exts) {
        auto file = RootRef() / (std::string(path) + ext);
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    auto& cache = TextCache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::optional<std::string> content;
    if (auto file = Find(path, Kind::Text)) {
        std::ifstream in(*file, std::ios::binary);
        if (in) {
            std::ostringstream ss;
            ss << in.rdbuf();
            content = ss.str();
        }
    }
    cache.emplace(std::string(path), content);
    return content;
}

void Resources::ClearCache() {
    TextCache().clear();
}

}  // namespace engine
