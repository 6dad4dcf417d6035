/*
 * Checks the path from the SDK host's profile through the profile source into GameData's country,
 * language and currency symbol. Each test sets the bridge, hands GameData a source and then calls
 * SetData, which applies the profile.
 */
#include "game/sdk/services/VynUserProfileSource.h"

#include <gtest/gtest.h>

#include <memory>

#include "game/economy/GameData.h"
#include "game/sdk/core/VynBridge.h"
#include "game/sdk/host/VynDesktopHost.h"
#include "tests/game/TestSupport.h"

using game::GameData;

namespace {

class VynUserProfileSourceTest : public testsupport::PrefsTest {
protected:
    void TearDown() override {
        // The host belongs to the bridge and not to the fixture, so it would otherwise stay
        // installed for later tests.
        TarvoSDK::VynBridge::SetHost(nullptr);
        PrefsTest::TearDown();
    }
};

// The desktop host's profile reaches the saved country, the language and the currency symbol.
TEST_F(VynUserProfileSourceTest, SetDataAppliesTheHostProfile) {
    TarvoSDK::VynBridge::UseMock = false;
    TarvoSDK::VynBridge::SetHost(std::make_shared<TarvoSDK::VynDesktopHost>(
        TarvoSDK::VynDesktopHost::Options{.DataDir = {}, .Language = "pt", .Country = "br"}));
    TarvoSDK::VynUserProfileSource source;
    GameData::SetProfileSource(&source);
    // The source must be set before this call, which is where the profile is applied.
    GameData::SetData();
    EXPECT_EQ(GameData::CurrentLanguage(), "pt");
    EXPECT_EQ(GameData::GetCountry(), "br");
    EXPECT_EQ(GameData::Get().MoneyChar, "R$");
}

TEST_F(VynUserProfileSourceTest, NoHostGivesNoProfileAndKeepsTheSavedCountry) {
    TarvoSDK::VynBridge::UseMock = false;
    TarvoSDK::VynBridge::SetHost(nullptr);
    // Saved beforehand, so the last check can tell a kept country from a default one.
    GameData::SetCountry("jp");
    TarvoSDK::VynUserProfileSource source;
    EXPECT_FALSE(source.GetUserInfo().has_value());
    GameData::SetProfileSource(&source);
    GameData::SetData();
    EXPECT_EQ(GameData::GetCountry(), "jp");
    EXPECT_EQ(GameData::CurrentLanguage(), "en");
}

}  // namespace
