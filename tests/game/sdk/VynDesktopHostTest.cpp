/*
 * Runs the desktop host in a temporary folder and checks the three things it offers: a user
 * profile made from the system locale and the launch options, simulated answers to SDK requests,
 * and a log file with one JSON object per call. Where the SDK services are involved, the host is
 * set on VynBridge in place of the fixture's recording host and simulated time drives the answers.
 * The log tests call the host directly.
 */
#include "game/sdk/host/VynDesktopHost.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "SdkTestSupport.h"
#include "engine/platform/Services.h"
#include "game/sdk/callback/VynCallbackReceiver.h"
#include "game/sdk/services/VynAdsService.h"
#include "game/sdk/services/VynAnalyticsService.h"
#include "game/sdk/services/VynUserService.h"

using namespace TarvoSDK;
using engine::log::Level;
namespace fs = std::filesystem;

namespace {

// Stands in for the platform with a chosen locale, where null means that the system reports none.
// SetDevice gets a plain pointer to it, so the pointer must be cleared before the object goes.
class FixedLocaleDevice final : public engine::IDevice {
public:
    explicit FixedLocaleDevice(std::optional<engine::Locale> locale) : _locale(std::move(locale)) {}
    std::optional<engine::Locale> SystemLocale() override { return _locale; }
    engine::Rect SafeArea() override { return {0, 0, 1080, 1920}; }
    void Vibrate(int) override {}

private:
    std::optional<engine::Locale> _locale;
};

class DesktopHost : public sdktest::SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        // The test's name is part of the folder name, so tests do not share a call log.
        dir = fs::temp_directory_path() /
              ("clearway-desktop-host-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an aborted run may have left, since old lines would upset the line counts.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        // Needed here too: a failed ASSERT leaves a test before its own reset and would keep a
        // pointer to a device that no longer exists.
        engine::SetDevice(nullptr);
        fs::remove_all(dir);
        SdkTest::TearDown();
    }
    // A missing file gives an empty list; a broken or half-written line makes parse throw and
    // fails the test.
    std::vector<nlohmann::json> ReadLog(const fs::path& path) {
        std::vector<nlohmann::json> lines;
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    fs::path dir;
};

TEST_F(DesktopHost, ProfileTakesTheSystemLocaleThenTheFlags) {
    // Language and country are settled separately: the option wins, then the locale, then the
    // mock's profile. With locale ja and no country the result is "ja" and "US". Options and
    // locale values are lower-cased, so KO and KR over pt and br give "ko" and "kr", while the
    // default "US" stays as it is. Only the language turns "id" into "in"; the country "id" is
    // kept.
    struct Case {
        std::optional<engine::Locale> locale;
        std::string language, country;
        std::string expectLanguage, expectCountry;
    };
    const std::vector<Case> cases = {
        {std::nullopt, "", "", "en", "US"},  // no locale: the mock's profile
        {engine::Locale{"pt", "BR"}, "", "", "pt", "br"},
        {engine::Locale{"ja", ""}, "", "", "ja", "US"},
        {engine::Locale{"pt", "br"}, "KO", "KR", "ko", "kr"},
        {std::nullopt, "", "in", "en", "in"},
        // A computer or a browser says Indonesian as "id"; the game's texts, like a phone's host,
        // call it "in".
        {engine::Locale{"id", "ID"}, "", "", "in", "id"},
        {std::nullopt, "id", "", "in", "US"},
        {std::nullopt, "ID", "id", "in", "id"},
    };
    for (const auto& c : cases) {
        FixedLocaleDevice device(c.locale);
        engine::SetDevice(&device);
        auto desktop = std::make_shared<VynDesktopHost>(VynDesktopHost::Options{{}, c.language, c.country});
        VynBridge::SetHost(desktop);
        auto user = VynSDK::User().GetUserInfo();
        ASSERT_TRUE(user);
        EXPECT_EQ(user->Language, c.expectLanguage);
        EXPECT_EQ(user->Country, c.expectCountry);
        EXPECT_EQ(user->Brand, "desktop");
        EXPECT_EQ(user->Currency, "USD");
        // The device is a local of this round, so it is unset before it goes out of scope.
        engine::SetDevice(nullptr);
    }
}

TEST_F(DesktopHost, AnswersLikeTheMockWithItsOwnPrefixAndLogsEveryCall) {
    VynCallbackReceiver::AutoCreate();
    // The host gets the main timers because RunFor advances those; on any others the simulated
    // answers would never come due.
    auto desktop = std::make_shared<VynDesktopHost>(
        VynDesktopHost::Options{dir, "", "", 10ull * 1024 * 1024, &engine::Timers::Main()});
    VynBridge::SetHost(desktop);
    std::vector<std::string> events;
    VynSDK::Ads().ShowRewardedVideo(
        "revive", std::nullopt, [&](const std::string& s) { events.push_back("show:" + s); }, nullptr,
        [&](const std::string& s) { events.push_back("reward:" + s); }, nullptr,
        [&](const std::string& s) { events.push_back("close:" + s); });
    VynSDK::Analytics().TrackCustomEvent("level_pass", std::nullopt);
    // Simulated time, about 260 frames of 0.01 s without real waiting, and long enough for the
    // show, reward and close to arrive.
    RunFor(2.6);
    EXPECT_EQ(events, (std::vector<std::string>{"show:revive", "reward:revive", "close:revive"}));
    EXPECT_TRUE(log.Has(Level::Info, "[VynSDK] [Desktop host] method=showRewardedVideo"));
    EXPECT_TRUE(log.Has(Level::Info, "[VynSDK] [Desktop host] Dispatching callback: "));
    EXPECT_FALSE(log.Has(Level::Info, "[Mock]"));

    auto lines = ReadLog(desktop->CallLogPath());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["method"], "showRewardedVideo");
    // The params are stored as the text that was sent, JSON inside a JSON string, so they are
    // compared with a string and not with an object.
    EXPECT_EQ(lines[0]["params"], R"({"adScene":"revive"})");
    EXPECT_EQ(lines[0]["requestId"].get<std::string>().size(), 36u);
    EXPECT_EQ(lines[1]["method"], "trackCustomEvent");
    EXPECT_TRUE(lines[1]["requestId"].is_null());  // no id stays null, not ""
    EXPECT_EQ(lines[1]["params"], R"({"eventName":"level_pass"})");
    EXPECT_TRUE(lines[1]["time"].is_string());
}

TEST_F(DesktopHost, CallLogRotatesAtItsLimitAndKeepsOnePreviousFile) {
    VynDesktopHost::Options options{dir, "", ""};
    // Small enough for twelve calls to pass it, so that at least one rotation takes place.
    options.RotateBytes = 400;
    VynDesktopHost desktop(options);
    for (int i = 0; i < 12; ++i)
        desktop.Call("trackCustomEvent", std::nullopt, "{\"eventName\":\"e" + std::to_string(i) + "\"}");
    auto current = ReadLog(dir / "host-calls.jsonl");
    auto previous = ReadLog(dir / "host-calls.1.jsonl");
    // Holding this means a line that would pass the limit has to go into a fresh file.
    EXPECT_LE(fs::file_size(dir / "host-calls.jsonl"), 400u);
    ASSERT_FALSE(current.empty());
    ASSERT_FALSE(previous.empty());
    // The newest call is last in the current file and the two files hold consecutive calls.
    EXPECT_EQ(current.back()["params"], R"({"eventName":"e11"})");
    std::string firstCurrent = current.front()["params"];
    std::string lastPrevious = previous.back()["params"];
    // The prefix {"eventName":"e is 15 characters long, so substr(15) starts at the number and
    // stoi stops at the closing quote: e7 gives 7. A difference of one shows that no call was lost
    // or written twice at the rotation.
    EXPECT_EQ(std::stoi(firstCurrent.substr(15)), std::stoi(lastPrevious.substr(15)) + 1);
}

TEST_F(DesktopHost, UnwritableDataFolderWarnsOnceAndKeepsAnswering) {
    // SetUp creates only dir, so neither of the two levels below it exists and the log cannot be
    // opened.
    VynDesktopHost desktop(VynDesktopHost::Options{dir / "missing" / "deeper", "", ""});
    auto first = desktop.Call("getUserInfo", std::nullopt, std::nullopt);
    // A second call, so the count below can show that the warning is not repeated.
    desktop.Call("vibrate", std::nullopt, std::nullopt);
    EXPECT_TRUE(first.Value);
    EXPECT_EQ(log.Count(Level::Warning, "[Desktop host] cannot write"), 1);
}

}  // namespace
