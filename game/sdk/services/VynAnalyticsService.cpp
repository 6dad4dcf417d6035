/*
 * Builds the JSON of each analytics event and sends it under the single method name
 * "trackCustomEvent". The event is told apart by "eventName", and its details sit under "params".
 */
#include "game/sdk/services/VynAnalyticsService.h"

#include <memory>

#include "game/sdk/core/VynBridge.h"
#include "game/sdk/utils/VynJsonModels.h"

namespace TarvoSDK {

void VynAnalyticsService::TrackCustomEvent(const std::string& eventName,
                                           const std::optional<VynParams>& parameters) {
    json::Ordered obj = json::Ordered::object();
    obj["eventName"] = eventName;
    // Only here can "params" be missing; both TrackTrans overloads write it.
    if (parameters) obj["params"] = json::Write(*parameters);
    VynBridge::Call("trackCustomEvent", std::nullopt, json::Dump(obj));
}

void VynAnalyticsService::TrackTrans(const std::string& eventName, const VynLevelInfo& info) {
    json::Ordered obj = json::Ordered::object();
    obj["eventName"] = eventName;
    // Passing level 3 with duration 40 and progress 100 gives
    // "params":{"levelId":3,"duration":40,"progress":100}.
    obj["params"] = json::Write(info);
    VynBridge::Call("trackCustomEvent", std::nullopt, json::Dump(obj));
}

void VynAnalyticsService::TrackTrans(const std::string& eventName, const VynItemInfo& info) {
    json::Ordered obj = json::Ordered::object();
    obj["eventName"] = eventName;
    obj["params"] = json::Write(info);
    VynBridge::Call("trackCustomEvent", std::nullopt, json::Dump(obj));
}

}  // namespace TarvoSDK
