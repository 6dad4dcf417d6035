#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace app {

// One game per data folder: an exclusive flock on a file in the folder, held for the life of
// the process. The kernel drops it when the process dies, however it dies.
class DataDirLock {
public:
    static constexpr const char* FileName = "clearway.lock";

    DataDirLock() = default;
    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

    // The line to print when another process holds the folder or the lock file cannot be made.
    std::optional<std::string> Acquire(const std::filesystem::path& dir);

private:
    int _fd = -1;
};

}  // namespace app
