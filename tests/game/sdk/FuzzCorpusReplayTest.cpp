// Replays the fuzz seed corpus and every kept fuzz finding (tests/fuzz/regressions) through the
// sanitizer build, so a fixed crash stays fixed even where no clang build runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "SdkTestSupport.h"
#include "game/sdk/callback/AdCallbackHandler.h"
#include "game/sdk/callback/VynCallbackManager.h"
#include "game/sdk/services/VynEventService.h"

using namespace TarvoSDK;
namespace fs = std::filesystem;

namespace {

// tests/data may not exist yet, so go by name rather than through "..".
const fs::path kFuzzDir = fs::path(CLEARWAY_FUZZ_DIR);

// Collects the name and raw bytes of each input for one fuzz target, from both the corpus and the
// regressions folder. A folder that does not exist is skipped, so a target without kept findings
// still works. Directory order is unspecified, so callers must not depend on it.
std::vector<std::pair<std::string, std::string>> Inputs(const std::string& target) {
    std::vector<std::pair<std::string, std::string>> inputs;
    for (const char* kind : {"corpus", "regressions"}) {
        fs::path dir = kFuzzDir / kind / target;
        if (!fs::is_directory(dir)) continue;
        for (const auto& entry : fs::directory_iterator(dir)) {
            if (!entry.is_regular_file() || entry.path().filename().string().starts_with(".")) continue;
            // Binary mode keeps the bytes exactly as the fuzzer stored them, without line-end
            // translation.
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            inputs.emplace_back(entry.path().filename().string(), text.str());
        }
    }
    return inputs;
}

// Counts calls in a variable owned by the test, which can read it after handing the handler over.
// Returning false means "not finished", so the handler stays registered and would count further
// calls.
class Counting final : public IVynCallbackHandler {
public:
    explicit Counting(int& count) : _count(count) {}
    bool HandleEvent(const VynCallbackData&) override {
        ++_count;
        return false;
    }

private:
    int& _count;
};

class FuzzCorpusReplay : public sdktest::SdkTest {};

TEST_F(FuzzCorpusReplay, DispatchCallbackInputsNeverReachTheReservedIdAndAlwaysLog) {
    auto inputs = Inputs("dispatch_callback");
    // A wrong path gives an empty list, which would otherwise pass without replaying anything.
    ASSERT_GE(inputs.size(), 5u) << kFuzzDir;
    for (const auto& [name, text] : inputs) {
        SCOPED_TRACE(name);
        VynSDK::Reset();
        int reserved = 0;
        VynCallbackManager::Register("__event__", std::make_shared<Counting>(reserved));
        log.Clear();
        VynCallbackManager::DispatchCallback(text);
        EXPECT_EQ(reserved, 0);
        // An input is either announced as received or refused for its size; one that leaves
        // neither line fails.
        EXPECT_TRUE(log.Has(engine::log::Level::Info, "[VynSDK] Callback received: ") ||
                    log.Has(engine::log::Level::Warning, "over the 1 MiB limit"));
    }
}

TEST_F(FuzzCorpusReplay, EventDispatchInputsEitherRaiseANoticeOrAreReported) {
    auto inputs = Inputs("event_dispatch");
    ASSERT_GE(inputs.size(), 5u) << kFuzzDir;
    int notices = 0;
    // Subscribed once for the whole loop, so the count keeps growing and each round compares it
    // with its own starting value.
    VynSDK::Events().AddOnNotice([&](const std::optional<NoticeInfo>&) { ++notices; });
    for (const auto& [name, text] : inputs) {
        SCOPED_TRACE(name);
        int before = notices;
        log.Clear();
        VynSDK::Events().Dispatch(text);
        bool reported =
            log.Has(engine::log::Level::Warning, "[Event]") || log.Has(engine::log::Level::Error, "[Event]");
        // Comparing two bools with "not equal" fails both when neither happened and when both did.
        EXPECT_NE(notices > before, reported);  // exactly one of the two
    }
}

}  // namespace
