// Replays the seed corpus and every kept finding of the parser fuzz targets (tests/fuzz/corpus,
// tests/fuzz/regressions) through the same checks, in the sanitizer build, so a fixed fault stays
// fixed where no clang build runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "TestSupport.h"
#include "engine/resources/Resources.h"
#include "game/sdk/core/VynSDK.h"
#include "game/text/StringKey.h"
#include "tests/fuzz/FuzzChecks.h"

namespace fs = std::filesystem;

namespace {

const fs::path kFuzzDir = CLEARWAY_FUZZ_DIR;

std::vector<std::pair<std::string, std::string>> Inputs(const std::string& target) {
    std::vector<std::pair<std::string, std::string>> inputs;
    for (const char* kind : {"corpus", "regressions"}) {
        fs::path dir = kFuzzDir / kind / target;
        if (!fs::is_directory(dir)) continue;
        for (const auto& entry : fs::directory_iterator(dir)) {
            if (!entry.is_regular_file() || entry.path().filename().string().starts_with(".")) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            inputs.emplace_back(std::string(kind) + "/" + entry.path().filename().string(), text.str());
        }
    }
    return inputs;
}

class FuzzReplay : public testsupport::PrefsTest {
protected:
    void TearDown() override {
        TarvoSDK::VynSDK::Reset();
        engine::Resources::SetRoot(CLEARWAY_SOURCE_ASSETS);
        game::StringKey::Reload();
        PrefsTest::TearDown();
    }
    // Every input of `target` through `check`; at least a few, so a moved folder is noticed.
    template <class Check>
    void Replay(const std::string& target, Check check) {
        auto inputs = Inputs(target);
        ASSERT_GE(inputs.size(), 5u) << kFuzzDir / "corpus" / target;
        for (const auto& [name, text] : inputs) EXPECT_EQ(check(text), std::nullopt) << target << " " << name;
    }
};

TEST_F(FuzzReplay, LevelFiles) {
    Replay("level_file", [](const std::string& t) { return fuzz::CheckLevelFile(t); });
}

TEST_F(FuzzReplay, StoredLists) {
    Replay("stored_list", [](const std::string& t) { return fuzz::CheckStoredList(t); });
}

TEST_F(FuzzReplay, StringsFiles) {
    Replay("strings_file",
           [this](const std::string& t) { return fuzz::CheckStringsFile(t, dir / "assets"); });
}

TEST_F(FuzzReplay, UserProfiles) {
    engine::Resources::SetRoot(CLEARWAY_SOURCE_ASSETS);
    Replay("user_profile", [](const std::string& t) { return fuzz::CheckUserProfile(t); });
}

TEST_F(FuzzReplay, LevelToolInput) {
    Replay("levels_tool",
           [](const std::string& t) { return fuzz::CheckLevelsTool(t, static_cast<int>(t.size())); });
}

}  // namespace
