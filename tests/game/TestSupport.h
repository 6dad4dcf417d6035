#pragma once
// Shared fixtures for game tests: a fresh preferences store per test, and log capture.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "game/economy/GameData.h"
#include "game/economy/RewardManager.h"
#include "game/save/PrefsStore.h"

namespace testsupport {

// Every line written through engine::log while alive.
class LogCapture {
public:
    LogCapture() { engine::log::SetObserver(&LogCapture::Observe, this); }
    ~LogCapture() { engine::log::SetObserver(nullptr, nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    int Count(engine::log::Level level) const {
        int n = 0;
        for (const auto& l : lines)
            if (l.first == level) ++n;
        return n;
    }
    int Containing(std::string_view text) const {
        int n = 0;
        for (const auto& l : lines)
            if (l.second.find(text) != std::string::npos) ++n;
        return n;
    }
    std::vector<std::pair<engine::log::Level, std::string>> lines;

private:
    static void Observe(engine::log::Level level, std::string_view text, void* user) {
        static_cast<LogCapture*>(user)->lines.emplace_back(level, std::string(text));
    }
};

inline std::filesystem::path UniqueTempDir(const std::string& tag) {
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               ("cw_" + tag + "_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// A fresh on-disk store in its own folder; GameData and the reward rules start clean.
class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = UniqueTempDir("prefs");
        ASSERT_TRUE(game::PrefsStore::Open(dir));
        game::GameData::Reset();
        game::RewardManager::Reset();
    }
    void TearDown() override {
        game::GameData::SetProfileSource(nullptr);
        game::GameData::Reset();
        game::RewardManager::Reset();
        game::PrefsStore::Close();
        std::filesystem::remove_all(dir);
    }
    // As after a restart of the game: the store is reopened and GameData rebuilt.
    void Restart() {
        game::GameData::Reset();
        game::PrefsStore::Close();
        ASSERT_TRUE(game::PrefsStore::Open(dir));
    }
    std::filesystem::path dir;
};

}  // namespace testsupport
