#pragma once
// JSON mapping of the SDK records. Internal to the SDK's .cpp files: keeps json.hpp out of
// the public headers.
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "game/sdk/callback/VynCallbackData.h"
#include "game/sdk/core/VynSDKConfig.h"
#include "game/sdk/models/NoticeInfo.h"
#include "game/sdk/models/VynItemInfo.h"
#include "game/sdk/models/VynLevelInfo.h"
#include "game/sdk/models/VynParams.h"
#include "game/sdk/models/VynUserModel.h"

namespace TarvoSDK::json {

// Written JSON keeps member order, so logged answers read in the order they were built.
using Ordered = nlohmann::ordered_json;
using Value = nlohmann::json;

// A member whose JSON type does not fit the record.
class MappingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Compact text; invalid UTF-8 in a string becomes U+FFFD instead of throwing.
std::string Dump(const Ordered& value);
std::string Dump(const Value& value);

Ordered Write(const VynSDKConfig& config);
Ordered Write(const VynCallbackDataPayload& payload);
Ordered Write(const VynCallbackData& data);
Ordered Write(const VynUserModel& user);
Ordered Write(const AbTestInfo& info);
Ordered Write(const AbTestJoin& join);
Ordered Write(const VynLevelInfo& info);
Ordered Write(const VynItemInfo& info);
Ordered Write(const NoticeInfo& info);
Ordered Write(const VynParams& params);

// Each throws MappingError when the value (or a member) has the wrong type.
void Read(const Value& value, VynCallbackDataPayload& out);
void Read(const Value& value, VynCallbackData& out);
void Read(const Value& value, VynUserModel& out);
void Read(const Value& value, AbTestInfo& out);
void Read(const Value& value, AbTestJoin& out);
void Read(const Value& value, VynLevelInfo& out);
void Read(const Value& value, VynItemInfo& out);
void Read(const Value& value, NoticeInfo& out);

}  // namespace TarvoSDK::json
