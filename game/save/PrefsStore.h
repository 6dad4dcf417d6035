#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace game {

// The preferences store: typed entries (integer, float, string) under string keys in
// prefs.sqlite3 inside the data folder. Every write is its own committed transaction (WAL),
// so a write that returned survives the process being killed; Flush() also makes it survive
// power loss. Each entry remembers its kind: reading it as another kind gives the default.
class PrefsStore {
public:
    enum class Kind { Integer = 0, Float = 1, String = 2 };

    static constexpr const char* FileName = "prefs.sqlite3";

    // Opens (or creates) the store in `folder` (an ordinary path, even one that starts with
    // "file:"). A damaged file is moved aside with its -wal and -shm files, a fresh store is
    // started and every entry that can still be read is copied into it; if even that fails, the
    // store runs in memory. A store that can be read but not written (read-only folder, full
    // disk) is copied into memory and played from. Returns false when the data could not be
    // kept on disk.
    static bool Open(const std::filesystem::path& folder);
    // Why `folder` can never hold the store (its file names would pass SQLite's length limit).
    static std::optional<std::string> CheckFolder(const std::filesystem::path& folder);
    // A store that lives in memory only (tests, tools).
    static void OpenInMemory();
    // Closes the store; the next use without Open() runs in memory (with a warning).
    static void Close();
    static bool IsOpen();
    // Where the store lives; empty when in memory.
    static const std::filesystem::path& Path();

    static std::optional<int32_t> GetInt(std::string_view key);
    static std::optional<float> GetFloat(std::string_view key);
    static std::optional<std::string> GetString(std::string_view key);
    static bool HasKey(std::string_view key);
    static std::optional<Kind> KindOf(std::string_view key);

    static bool SetInt(std::string_view key, int32_t value);
    static bool SetFloat(std::string_view key, float value);
    static bool SetString(std::string_view key, std::string_view value);
    static bool DeleteKey(std::string_view key);
    // Every key, sorted (a session recording starts from the whole store).
    static std::vector<std::string> Keys();

    // Writes made while a Batch lives commit together: a killed process keeps all or none of
    // them. Batches nest; the outermost one commits.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };

    // Makes everything written so far durable against power loss.
    static bool Flush();

    // The player's progress cannot be kept on disk (the folder or file cannot be written, the
    // disk is full). Logged once per Open, however many writes fail after it.
    static bool SaveFailed();
    // Called once, the first time saving fails (at once if it already has): the game shows the
    // player the "SaveFailedTips" tip from here. Replaces any earlier handler; empty clears it.
    static void SetSaveFailedHandler(std::function<void()> handler);
};

}  // namespace game
