#pragma once
// Shared fixture for the SDK tests: a clean SDK, a hand-driven clock, a recording host and
// a capture of every log line.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Timers.h"
#include "game/sdk/core/IVynHost.h"
#include "game/sdk/core/VynBridge.h"
#include "game/sdk/core/VynEditorMock.h"
#include "game/sdk/core/VynMessageRouter.h"
#include "game/sdk/core/VynSDK.h"
#include "tests/support/LogCapture.h"

namespace sdktest {

using testsupport::LogCapture;
using testsupport::LogLine;

struct HostCall {
    std::string method;
    TarvoSDK::VynText requestId;
    TarvoSDK::VynText params;
};

// Records every call; answers getUserInfo with `profile` and fails when `failWith` is set.
class RecordingHost final : public TarvoSDK::IVynHost {
public:
    TarvoSDK::VynHostResult Call(const std::string& method, const TarvoSDK::VynText& requestId,
                                 const TarvoSDK::VynText& jsonParams) override {
        calls.push_back({method, requestId, jsonParams});
        if (failWith) return TarvoSDK::VynHostResult::Failed(*failWith);
        if (method == "getUserInfo") return TarvoSDK::VynHostResult::Ok(profile);
        return TarvoSDK::VynHostResult::Ok(std::nullopt);
    }
    std::vector<HostCall> calls;
    TarvoSDK::VynText profile;
    TarvoSDK::VynText failWith;
};

class SdkTest : public ::testing::Test {
protected:
    void SetUp() override {
        TarvoSDK::VynSDK::Reset();
        engine::Clock::Main().Reset();
        engine::Timers::Main().CancelAll();
        TarvoSDK::VynEditorMock::SetTimers(&engine::Timers::Main());  // these tests drive the main ones
        host = std::make_shared<RecordingHost>();
        TarvoSDK::VynBridge::SetHost(host);
    }
    void TearDown() override {
        engine::Timers::Main().CancelAll();
        TarvoSDK::VynSDK::Reset();
    }

    // One frame as the app loop runs it: host messages first, then time and timers.
    void Frame(double dt) {
        TarvoSDK::VynMessageRouter::Pump();
        engine::Clock::Main().Advance(dt);
        engine::Timers::Main().Update(engine::Clock::Main());
    }
    void RunFor(double seconds, double dt = 0.01) {
        for (double t = 0; t < seconds - 1e-9; t += dt) Frame(dt);
    }

    std::shared_ptr<RecordingHost> host;
    LogCapture log;
};

}  // namespace sdktest
