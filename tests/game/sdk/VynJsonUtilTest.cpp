/*
 * Checks the conversion between the SDK's model types and JSON text in both directions. Writing
 * uses fixed key names and skips unset optional members; reading returns an optional that is empty
 * when the text is missing, malformed or holds a member of the wrong type. The last two cases also
 * log an error, which the tests read from the fixture's captured log.
 */
#include "game/sdk/utils/VynJsonUtil.h"

#include <gtest/gtest.h>

#include "SdkTestSupport.h"

using namespace TarvoSDK;
using engine::log::Level;

namespace {

class JsonUtil : public sdktest::SdkTest {};

TEST_F(JsonUtil, WritesExactKeysAndLeavesNullMembersOut) {
    EXPECT_EQ(VynJsonUtil::ToJson(VynSDKConfig{}), R"({"engineType":"sdl"})");
    EXPECT_EQ(VynJsonUtil::ToJson(VynSDKConfig{"x", true}), R"({"engineType":"x"})");  // IsMock never written
    VynUserModel user;
    user.Country = "br";
    user.WhiteApp = 1;
    EXPECT_EQ(VynJsonUtil::ToJson(user), R"({"country":"br","whiteApp":1})");
    EXPECT_EQ(VynJsonUtil::ToJson(VynItemInfo{std::nullopt, "hint", 2}), R"({"itemName":"hint","count":2})");
    EXPECT_EQ(VynJsonUtil::ToJson(VynLevelInfo{5, 61, 100}), R"({"levelId":5,"duration":61,"progress":100})");
    // The unset request id, message and placement vanish, while code and success are plain values
    // and appear even at 0 and false.
    EXPECT_EQ(VynJsonUtil::ToJson(VynCallbackData{"e", std::nullopt, VynCallbackDataPayload{}}),
              R"({"eventName":"e","data":{"code":0,"success":false}})");
}

TEST_F(JsonUtil, ReadsTheFullProfileAndOnlyWhiteAppOneIsAllowListed) {
    // The key "extra" is read by no check; it is there to show that additional content does not
    // make the read fail.
    auto user = VynJsonUtil::FromJson<VynUserModel>(
        R"({"userId":"u1","country":"IN","language":"hi","currency":"INR","channel":"store","timeZone":"Asia/Kolkata",
            "model":"P7","brand":"B","whiteApp":2,"extra":[1,2],
            "abTestInfo":{"ab_tags":"a,b","ab_lists":[{"testId":3,"groupId":4,"tag":"t"}]}})");
    ASSERT_TRUE(user);
    EXPECT_EQ(user->Country, "IN");
    EXPECT_EQ(user->Language, "hi");
    EXPECT_EQ(user->TimeZone, "Asia/Kolkata");
    EXPECT_EQ(user->WhiteApp, 2);
    EXPECT_FALSE(user->IsWhiteApp());
    // Both levels are optional, so each is tested before the checks below dereference it.
    ASSERT_TRUE(user->AbTestInfo && user->AbTestInfo->AbLists);
    EXPECT_EQ(user->AbTestInfo->AbTags, "a,b");
    ASSERT_EQ(user->AbTestInfo->AbLists->size(), 1u);
    EXPECT_EQ((*user->AbTestInfo->AbLists)[0].GroupId, 4);
    EXPECT_EQ((*user->AbTestInfo->AbLists)[0].Tag, "t");

    auto one = VynJsonUtil::FromJson<VynUserModel>(R"({"whiteApp":1})");
    ASSERT_TRUE(one);
    EXPECT_TRUE(one->IsWhiteApp());
    EXPECT_FALSE(one->Country);  // absent stays absent, not ""
}

TEST_F(JsonUtil, MissingOrBadInputGivesNothingAndLogsTheParseError) {
    EXPECT_FALSE(VynJsonUtil::FromJson<VynUserModel>(std::nullopt));
    EXPECT_FALSE(VynJsonUtil::FromJson<VynUserModel>(""));
    EXPECT_TRUE(log.Lines().empty());  // nothing to report for no input

    EXPECT_FALSE(VynJsonUtil::FromJson<VynUserModel>("{\"country\":"));
    EXPECT_TRUE(log.Has(Level::Error, "[VynSDK] JSON parse error: "));
    EXPECT_TRUE(log.Has(Level::Error, ", json={\"country\":"));
    // Keeps the next check from matching the error logged just above.
    log.Clear();
    // Well-formed JSON with a string where a number belongs, deep inside a list: one such member
    // rejects the whole model, and the message names it.
    EXPECT_FALSE(VynJsonUtil::FromJson<VynUserModel>(R"({"abTestInfo":{"ab_lists":[{"testId":"x"}]}})"));
    EXPECT_TRUE(log.Has(Level::Error, "member 'testId': expected an integer, got string"));
}

}  // namespace
