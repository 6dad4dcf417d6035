#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "game/sdk/callback/VynCallbackData.h"
#include "game/sdk/core/VynSDKConfig.h"
#include "game/sdk/models/NoticeInfo.h"
#include "game/sdk/models/VynItemInfo.h"
#include "game/sdk/models/VynLevelInfo.h"
#include "game/sdk/models/VynUserModel.h"

namespace TarvoSDK {

// JSON conversion of the SDK's records. Members with no value are left out when writing;
// member names are the JSON keys of the records. Reading is strict about types: a member of
// the wrong type fails the whole record (logged, default returned), unknown members are ignored.
class VynJsonUtil {
public:
    static std::string ToJson(const VynSDKConfig& config);
    static std::string ToJson(const VynCallbackData& data);
    static std::string ToJson(const VynUserModel& user);
    static std::string ToJson(const VynLevelInfo& info);
    static std::string ToJson(const VynItemInfo& info);
    static std::string ToJson(const NoticeInfo& info);

    // Nothing for missing or empty input; on a syntax or mapping error logs
    // "JSON parse error: <why>, json=<input>" and gives nothing.
    // Defined for VynCallbackData, VynUserModel, NoticeInfo, VynLevelInfo, VynItemInfo.
    template <class T>
    static std::optional<T> FromJson(std::optional<std::string_view> json);
};

}  // namespace TarvoSDK
