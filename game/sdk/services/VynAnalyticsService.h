/*
 * Offers named level and item events next to a free-form one. The inline methods fix the event
 * name and pass their record to TrackTrans, where the record's type selects the overload.
 */
#pragma once
#include <optional>
#include <string>

#include "game/sdk/models/VynItemInfo.h"
#include "game/sdk/models/VynLevelInfo.h"
#include "game/sdk/models/VynParams.h"

namespace TarvoSDK {

// Every event is one "trackCustomEvent" call without request id or answer.
class VynAnalyticsService {
public:
    void TrackCustomEvent(const std::string& eventName, const std::optional<VynParams>& parameters);
    void EnterLevel(const VynLevelInfo& info) { TrackTrans("enterLevel", info); }
    void PassLevel(const VynLevelInfo& info) { TrackTrans("passLevel", info); }
    void FailLevel(const VynLevelInfo& info) { TrackTrans("failLevel", info); }
    void ExitLevel(const VynLevelInfo& info) { TrackTrans("exitLevel", info); }
    void UseItem(const VynItemInfo& info) { TrackTrans("useItem", info); }

private:
    // The two overloads differ only in the record type, which decides the keys written under
    // "params".
    void TrackTrans(const std::string& eventName, const VynLevelInfo& info);
    void TrackTrans(const std::string& eventName, const VynItemInfo& info);
};

}  // namespace TarvoSDK
