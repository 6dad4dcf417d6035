#pragma once
#include <chrono>
#include <filesystem>
#include <memory>

namespace spdlog::sinks {
class sink;
}

namespace game {

// Copies every log line of the game, the SDK and the engine into Logs/yyyy-MM-dd-HH-mm.log under
// the data folder (one file per start minute, appended to). Entries read
// "yyyy-MM-dd HH:mm:ss [Level] message", errors followed by where they were raised, each entry
// followed by an empty line, flushed at once. Detaches when destroyed.
class LogToFile {
public:
    explicit LogToFile(const std::filesystem::path& dataFolder,
                       std::chrono::system_clock::time_point start = std::chrono::system_clock::now());
    ~LogToFile();
    LogToFile(const LogToFile&) = delete;
    LogToFile& operator=(const LogToFile&) = delete;

    // False when the folder or the file could not be opened; the game then logs without a file.
    bool IsOpen() const { return _sink != nullptr; }
    const std::filesystem::path& Path() const { return _logFilePath; }

private:
    std::filesystem::path _logFilePath;
    std::shared_ptr<spdlog::sinks::sink> _sink;
};

}  // namespace game
