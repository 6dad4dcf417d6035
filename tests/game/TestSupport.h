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
#include "tests/support/LogCapture.h"

namespace testsupport {

using testsupport::LogCapture;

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
