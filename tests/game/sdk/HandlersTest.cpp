#include <gtest/gtest.h>

#include "SdkTestSupport.h"
#include "game/sdk/callback/CommonCallbackHandler.h"
#include "game/sdk/callback/InitCallbackHandler.h"

using namespace TarvoSDK;
using engine::log::Level;

namespace {

VynCallbackData Answer(std::optional<std::string> name,
                       std::optional<VynCallbackDataPayload> data = std::nullopt) {
    return VynCallbackData{std::move(name), std::string("r"), std::move(data)};
}

struct Case {
    std::optional<std::string> event;
    bool finished;
    const char* expectedCall;  // "" when no action runs
    const char* warning;       // "" when none
};

class Handlers : public sdktest::SdkTest {};

TEST_F(Handlers, InitHandlerMatchesExactNames) {
    const std::vector<Case> cases = {
        {"init_success", true, "success", ""},
        {"init_fail", true, "fail:-1:Unknown error", ""},
        {"init", false, "", "InitCallbackHandler: unknown event init"},
        {"xinit_success", false, "", "InitCallbackHandler: unknown event xinit_success"},
        {std::nullopt, false, "", "InitCallbackHandler: unknown event "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event.value_or("<null>"));
        std::string called;
        InitCallbackHandler handler(
            [&] { called = "success"; },
            [&](int code, const std::string& m) { called = "fail:" + std::to_string(code) + ":" + m; });
        log.Clear();
        EXPECT_EQ(handler.HandleEvent(Answer(c.event)), c.finished);
        EXPECT_EQ(called, c.expectedCall);
        if (*c.warning) {
            EXPECT_TRUE(log.Has(Level::Warning, c.warning));
        } else {
            EXPECT_FALSE(log.Has(Level::Warning, "unknown event"));
        }
    }
}

TEST_F(Handlers, CommonHandlerUsesItsPrefix) {
    const std::vector<Case> cases = {
        {"rate_app_success", true, "success", ""},
        {"rate_app_fail", true, "fail:4:declined", ""},
        {"rate_app_show", false, "", "CommonCallbackHandler[rate_app]: unknown event rate_app_show"},
        {"other_success", false, "", "CommonCallbackHandler[rate_app]: unknown event other_success"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(*c.event);
        std::string called;
        CommonCallbackHandler handler(
            "rate_app", [&] { called = "success"; },
            [&](int code, const std::string& m) { called = "fail:" + std::to_string(code) + ":" + m; });
        log.Clear();
        EXPECT_EQ(
            handler.HandleEvent(Answer(c.event, VynCallbackDataPayload{4, "declined", std::nullopt, false})),
            c.finished);
        EXPECT_EQ(called, c.expectedCall);
        if (*c.warning) {
            EXPECT_TRUE(log.Has(Level::Warning, c.warning));
        } else {
            EXPECT_FALSE(log.Has(Level::Warning, "unknown event"));
        }
    }
}

TEST_F(Handlers, NullActionsAreSkippedWithTheSameResult) {
    InitCallbackHandler init(nullptr, nullptr);
    EXPECT_TRUE(init.HandleEvent(Answer("init_success")));
    EXPECT_TRUE(init.HandleEvent(Answer("init_fail")));
    CommonCallbackHandler common("rate_app", nullptr, nullptr);
    EXPECT_TRUE(common.HandleEvent(Answer("rate_app_fail")));
}

}  // namespace
