#pragma once
// Shared set-up of the fuzz targets: a registry with a handler of each kind plus a trap under
// the reserved push-event id. Log lines go to FuzzLog.cpp, which discards them.
#include <cstdlib>
#include <memory>
#include "game/sdk/callback/AdCallbackHandler.h"
#include "game/sdk/callback/CommonCallbackHandler.h"
#include "game/sdk/callback/InitCallbackHandler.h"
#include "game/sdk/callback/VynCallbackManager.h"
#include "game/sdk/core/VynSDK.h"
#include "game/sdk/services/VynEventService.h"

namespace fuzz {

// A push event must never reach a request handler, whatever the input.
class TrapHandler final : public TarvoSDK::IVynCallbackHandler {
public:
    bool HandleEvent(const TarvoSDK::VynCallbackData&) override { std::abort(); }
};

inline void RegisterHandlers() {
    using namespace TarvoSDK;
    auto ad = [](const std::string& s) { (void)s.size(); };
    VynCallbackManager::Register(
        "r1", std::make_shared<AdCallbackHandler>(
                  "scene", ad, [](const std::string&, int, const std::string&) {}, ad, ad, ad));
    VynCallbackManager::Register("r2", std::make_shared<CommonCallbackHandler>(
                                           "rate_app", [] {}, [](int, const std::string&) {}));
    VynCallbackManager::Register("r3", std::make_shared<InitCallbackHandler>(nullptr, nullptr));
    VynCallbackManager::Register("__event__", std::make_shared<TrapHandler>());
}

inline void SubscribeNotices() {
    TarvoSDK::VynSDK::Events().AddOnNotice([](const std::optional<TarvoSDK::NoticeInfo>& n) {
        if (n && n->Title) (void)n->Title->size();
    });
}

}  // namespace fuzz
