#include "engine/resources/Resources.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <span>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::filesystem::path& RootRef() {
    static std::filesystem::path root = "assets";
    return root;
}
// The root with every link resolved, for the containment check; empty when it does not exist.
std::filesystem::path& RealRootRef() {
    static std::filesystem::path real;
    return real;
}

// A file reached through a link that leads out of the assets folder is refused like "..".
bool InsideRoot(const std::filesystem::path& file) {
    std::error_code ec;
    auto realRoot = RealRootRef();
    if (realRoot.empty()) realRoot = std::filesystem::canonical(RootRef(), ec);
    if (ec || realRoot.empty()) return false;
    auto real = std::filesystem::canonical(file, ec);
    if (ec) return false;
    auto [r, f] = std::mismatch(realRoot.begin(), realRoot.end(), real.begin(), real.end());
    return r == realRoot.end() && f != real.end();
}
// The level tool builds boards on many threads at once; the game itself reads on one.
std::mutex& CacheMutex() {
    static std::mutex mutex;
    return mutex;
}
std::map<std::string, std::optional<std::string>, std::less<>>& TextCache() {
    static std::map<std::string, std::optional<std::string>, std::less<>> cache;
    return cache;
}

// Each resource is reported once a run, however often it is asked for.
std::mutex& WarnMutex() {
    static std::mutex mutex;
    return mutex;
}
std::map<std::string, std::string, std::less<>>& Refusals() {
    static std::map<std::string, std::string, std::less<>> refused;
    return refused;
}
std::set<std::string, std::less<>>& Warned() {
    static std::set<std::string, std::less<>> seen;
    return seen;
}
bool FirstTime(std::string_view key) {
    std::lock_guard lock(WarnMutex());
    return Warned().emplace(key).second;
}

// Why a name that exists cannot be read as a file; empty when it can.
std::string RefusalOf(const std::filesystem::path& file) {
    std::error_code ec;
    const auto st = std::filesystem::status(file, ec);
    if (ec) return ec.value() == ELOOP ? "a loop of links" : "a link to nothing";
    if (std::filesystem::is_directory(st)) return "a folder where a file should be";
    if (!std::filesystem::is_regular_file(st)) return "not an ordinary file (a FIFO, socket or device)";
    if (!InsideRoot(file)) return "a link that leads out of the assets folder";
    return {};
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
    std::error_code ec;
    RealRootRef() = std::filesystem::canonical(RootRef(), ec);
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
        const auto link = std::filesystem::symlink_status(file, ec);
        if (ec || link.type() == std::filesystem::file_type::not_found) continue;  // absent: the next one
        const std::string why = RefusalOf(file);
        if (why.empty()) return file;
        {
            std::lock_guard lock(WarnMutex());
            Refusals().emplace(std::string(path), why);
        }
        if (FirstTime(file.string()))
            log::Warn(fmt::format("resource {} refused: {}", (std::string(path) + ext), why));
    }
    return std::nullopt;
}

std::optional<std::string> Resources::Refusal(std::string_view path) {
    std::lock_guard lock(WarnMutex());
    auto it = Refusals().find(path);
    if (it == Refusals().end()) return std::nullopt;
    return it->second;
}

void Resources::WarnMissing(std::string_view path, std::string_view what, std::string_view consequence) {
    std::string detail, once{path};
    if (auto why = Refusal(path)) {
        detail = "refused: " + *why;
    } else {
        // The first folder on the way that is not there says more than the file, and is said
        // once for everything under it (no Audio/ at all: one line, not one per sound).
        std::filesystem::path sofar;
        const std::filesystem::path rel{std::string(path)};
        for (auto part = rel.begin(); part != rel.end() && std::next(part) != rel.end(); ++part) {
            sofar /= *part;
            std::error_code ec;
            if (!std::filesystem::is_directory(RootRef() / sofar, ec)) {
                once = sofar.generic_string() + "/";
                detail = "there is no folder " + once;
                break;
            }
        }
        if (detail.empty()) detail = "not found";
    }
    if (!FirstTime("missing " + once)) return;
    log::Warn(fmt::format("missing {} {} ({}){}{}", what, path, detail, consequence.empty() ? "" : ": ",
                          consequence));
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    {
        std::lock_guard lock(CacheMutex());
        auto& cache = TextCache();
        if (auto it = cache.find(path); it != cache.end()) return it->second;
    }
    // Read without the lock: the level tool's threads each want a different file, and holding
    // it over the disk made them queue. Two threads after the same path read it twice; the first
    // one kept wins.
    std::optional<std::string> content;
    if (auto file = Find(path, Kind::Text)) {
        std::ifstream in(*file, std::ios::binary);
        if (in) {
            std::ostringstream ss;
            ss << in.rdbuf();
            content = ss.str();
        }
    }
    std::lock_guard lock(CacheMutex());
    return TextCache().emplace(std::string(path), std::move(content)).first->second;
}

Resources::CacheSize Resources::CachedText() {
    std::lock_guard lock(CacheMutex());
    CacheSize size;
    for (const auto& [path, text] : TextCache()) {
        ++size.Entries;
        size.Bytes += path.size() + (text ? text->size() : 0);
    }
    return size;
}

void Resources::ClearCache() {
    {
        std::lock_guard lock(CacheMutex());
        TextCache().clear();
    }
    std::lock_guard lock(WarnMutex());
    Refusals().clear();
    Warned().clear();
}

}  // namespace engine
