/*
 * Calls the init and common callback handlers directly, without the manager that routes answers to
 * them. For each event name it checks three things together: whether the handler reports the
 * request as finished, which action ran with what arguments, and whether a warning was logged.
 */
#include <gtest/gtest.h>

#include <memory>

#include "SdkTestSupport.h"
#include "game/sdk/callback/CommonCallbackHandler.h"
#include "game/sdk/callback/InitCallbackHandler.h"

using namespace TarvoSDK;
using engine::log::Level;

namespace {

// Builds an answer as a handler receives it. A null name stands for a message without an event
// name; the request id is a fixed filler, as nothing here is routed by it.
VynCallbackData Answer(std::optional<std::string> name,
                       std::optional<VynCallbackDataPayload> data = std::nullopt) {
    return VynCallbackData{std::move(name), std::string("r"), std::move(data)};
}

class Handlers : public sdktest::SdkTest {};

// The init handler matches exact names; the common one its prefix. The common cases carry a
// payload with the failure's code and message; the init ones none (its failure then says so).
TEST_F(Handlers, EachHandlerFinishesOnlyOnItsOwnEvents) {
    enum class Kind { Init, Common };
    // "init" and "xinit_success" are near misses that would pass a loose prefix or suffix match.
    // "rate_app_show" has the right prefix but an ending that is neither success nor fail.
    const struct {
        Kind handler;
        std::optional<std::string> event;
        bool finished;
        const char* expectedCall;  // "" when no action runs
        const char* warning;       // "" when none
    } cases[] = {
        {Kind::Init, "init_success", true, "success", ""},
        {Kind::Init, "init_fail", true, "fail:-1:Unknown error", ""},
        {Kind::Init, "init", false, "", "InitCallbackHandler: unknown event init"},
        {Kind::Init, "xinit_success", false, "", "InitCallbackHandler: unknown event xinit_success"},
        {Kind::Init, std::nullopt, false, "", "InitCallbackHandler: unknown event "},
        {Kind::Common, "rate_app_success", true, "success", ""},
        {Kind::Common, "rate_app_fail", true, "fail:4:declined", ""},
        {Kind::Common, "rate_app_show", false, "",
         "CommonCallbackHandler[rate_app]: unknown event rate_app_show"},
        {Kind::Common, "other_success", false, "",
         "CommonCallbackHandler[rate_app]: unknown event other_success"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event.value_or("<null>"));
        // Starts empty for each case, so "" at the end means that no action ran.
        std::string called;
        auto success = [&] { called = "success"; };
        auto fail = [&](int code, const std::string& m) {
            called = "fail:" + std::to_string(code) + ":" + m;
        };
        std::unique_ptr<IVynCallbackHandler> handler;
        std::optional<VynCallbackDataPayload> payload;
        if (c.handler == Kind::Init) {
            handler = std::make_unique<InitCallbackHandler>(success, fail);
        } else {
            handler = std::make_unique<CommonCallbackHandler>("rate_app", success, fail);
            // Traced for rate_app_fail: code 4 and "declined" reach the fail action, which records
            // "fail:4:declined". The init cases leave the payload null and get -1 and "Unknown
            // error" instead.
            payload = VynCallbackDataPayload{4, "declined", std::nullopt, false};
        }
        log.Clear();
        EXPECT_EQ(handler->HandleEvent(Answer(c.event, payload)), c.finished);
        EXPECT_EQ(called, c.expectedCall);
        // Tests the first character: for "" it is the terminating zero, which selects the check
        // that no warning was logged.
        if (*c.warning) {
            EXPECT_TRUE(log.Has(Level::Warning, c.warning));
        } else {
            EXPECT_FALSE(log.Has(Level::Warning, "unknown event"));
        }
    }
}

TEST_F(Handlers, NullActionsAreSkippedWithTheSameResult) {
    // Calling an empty std::function throws, so a handler has to test its action first. It must
    // still return true, or a caller that gave no actions would leave its request open.
    InitCallbackHandler init(nullptr, nullptr);
    EXPECT_TRUE(init.HandleEvent(Answer("init_success")));
    EXPECT_TRUE(init.HandleEvent(Answer("init_fail")));
    CommonCallbackHandler common("rate_app", nullptr, nullptr);
    // Also covers a common failure that arrives without a payload.
    EXPECT_TRUE(common.HandleEvent(Answer("rate_app_fail")));
}

}  // namespace
