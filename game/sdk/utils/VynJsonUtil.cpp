/*
 * Maps the SDK records to JSON text and back. Writing goes from ToJson through a Write overload,
 * which builds an ordered object, to Dump. Reading goes from FromJson through the parser to a Read
 * overload, whose helpers throw MappingError on a wrong type; FromJson logs the failure and
 * returns nothing. Absent members keep the record's defaults, and unknown ones are ignored.
 */
#include "game/sdk/utils/VynJsonUtil.h"

#include <limits>

#include "game/sdk/utils/VynJsonModels.h"
#include "game/sdk/utils/VynLogUtil.h"

namespace TarvoSDK {

namespace json {

std::string Dump(const Ordered& value) {
    return value.dump(-1, ' ', false, Ordered::error_handler_t::replace);
}
std::string Dump(const Value& value) {
    return value.dump(-1, ' ', false, Value::error_handler_t::replace);
}

namespace {

// A null text leaves its key out, while an empty one is written as "", so the two stay distinct
// when read back.
void PutText(Ordered& obj, const char* key, const VynText& text) {
    if (text) obj[key] = *text;
}

const char* TypeName(const Value& v) {
    return v.type_name();
}

// Callers rely on this never returning: ReadBool, for one, goes straight on to read the value
// after its check.
[[noreturn]] void Mismatch(const char* key, const char* expected, const Value& got) {
    throw MappingError(std::string("member '") + key + "': expected " + expected + ", got " + TypeName(got));
}

// The second argument only names the record in the error message.
void RequireObject(const Value& value, const char* what) {
    if (!value.is_object())
        throw MappingError(std::string("expected an object for ") + what + ", got " + TypeName(value));
}

// A member that is absent keeps its default. A null member clears an optional text.
const Value* Member(const Value& obj, const char* key) {
    // The result points into obj, so it is valid only while obj lives unchanged. A null pointer
    // means the member is absent; a JSON null comes back as a real pointer.
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

void ReadText(const Value& obj, const char* key, VynText& out) {
    const Value* v = Member(obj, key);
    if (!v) return;
    if (v->is_null()) {
        out.reset();
    } else if (v->is_string()) {
        out = v->get<std::string>();
    } else {
        Mismatch(key, "a string", *v);
    }
}

// Unlike a text, an int cannot be cleared: a JSON null is refused like any other wrong type.
void ReadInt(const Value& obj, const char* key, int& out) {
    const Value* v = Member(obj, key);
    if (!v) return;
    // True for signed and unsigned integers alike. 5.0 is parsed as floating point and is refused.
    if (v->is_number_integer()) {
        // Unsigned values above INT64_MAX and anything outside int's range are refused, not wrapped.
        if (v->is_number_unsigned()) {
            auto u = v->get<uint64_t>();
            // The parser stores non-negative integers as unsigned, so 2147483648 is caught here,
            // one above the largest 32-bit int. Negative numbers take the signed check below.
            if (u > static_cast<uint64_t>(std::numeric_limits<int>::max()))
                Mismatch(key, "an int in range", *v);
            out = static_cast<int>(u);
            return;
        }
        auto i = v->get<int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
            Mismatch(key, "an int in range", *v);
        out = static_cast<int>(i);
    } else {
        Mismatch(key, "an integer", *v);
    }
}

void ReadBool(const Value& obj, const char* key, bool& out) {
    const Value* v = Member(obj, key);
    if (!v) return;
    // No conversion takes place: 1, "true" and null are all refused.
    if (!v->is_boolean()) Mismatch(key, "a boolean", *v);
    out = v->get<bool>();
}

template <class T>
void ReadRecord(const Value& obj, const char* key, std::optional<T>& out) {
    const Value* v = Member(obj, key);
    if (!v) return;
    if (v->is_null()) {
        out.reset();
        return;
    }
    if (!v->is_object()) Mismatch(key, "an object", *v);
    // Filled apart from out, so a member that throws leaves out as it was. An empty object still
    // yields a record, with its defaults, while null yields none.
    T record;
    Read(*v, record);
    out = std::move(record);
}

}  // namespace

Ordered Write(const VynSDKConfig& config) {
    Ordered obj = Ordered::object();
    obj["engineType"] = config.EngineType;
    return obj;
}

Ordered Write(const VynCallbackDataPayload& payload) {
    Ordered obj = Ordered::object();
    // Numbers and flags are written even at their defaults; only null texts are skipped.
    obj["code"] = payload.Code;
    PutText(obj, "message", payload.Message);
    PutText(obj, "adScene", payload.AdScene);
    obj["success"] = payload.Success;
    return obj;
}

Ordered Write(const VynCallbackData& data) {
    Ordered obj = Ordered::object();
    PutText(obj, "eventName", data.EventName);
    PutText(obj, "requestId", data.RequestId);
    if (data.Data) obj["data"] = Write(*data.Data);
    return obj;
}

Ordered Write(const AbTestJoin& join) {
    Ordered obj = Ordered::object();
    obj["testId"] = join.TestId;
    obj["groupId"] = join.GroupId;
    PutText(obj, "tag", join.Tag);
    return obj;
}

Ordered Write(const AbTestInfo& info) {
    Ordered obj = Ordered::object();
    PutText(obj, "ab_tags", info.AbTags);
    // An empty list is written as [], and a missing one leaves the key out.
    if (info.AbLists) {
        Ordered list = Ordered::array();
        for (const auto& j : *info.AbLists) list.push_back(Write(j));
        obj["ab_lists"] = std::move(list);
    }
    return obj;
}

Ordered Write(const VynUserModel& user) {
    Ordered obj = Ordered::object();
    PutText(obj, "userId", user.UserId);
    PutText(obj, "country", user.Country);
    PutText(obj, "language", user.Language);
    PutText(obj, "currency", user.Currency);
    PutText(obj, "channel", user.Channel);
    PutText(obj, "timeZone", user.TimeZone);
    PutText(obj, "model", user.Model);
    PutText(obj, "brand", user.Brand);
    obj["whiteApp"] = user.WhiteApp;
    if (user.AbTestInfo) obj["abTestInfo"] = Write(*user.AbTestInfo);
    return obj;
}

Ordered Write(const VynLevelInfo& info) {
    Ordered obj = Ordered::object();
    obj["levelId"] = info.LevelId;
    obj["duration"] = info.Duration;
    obj["progress"] = info.Progress;
    return obj;
}

Ordered Write(const VynItemInfo& info) {
    Ordered obj = Ordered::object();
    PutText(obj, "itemId", info.ItemId);
    PutText(obj, "itemName", info.ItemName);
    obj["count"] = info.Count;
    return obj;
}

Ordered Write(const NoticeInfo& info) {
    Ordered obj = Ordered::object();
    PutText(obj, "title", info.Title);
    PutText(obj, "content", info.Content);
    return obj;
}

Ordered Write(const VynParams& params) {
    Ordered obj = Ordered::object();
    for (const auto& entry : params.Entries()) {
        // Each alternative is assigned with its own type, so a null value is written as an
        // explicit null and not skipped: a null "a" and a 2 under "b" give {"a":null,"b":2}.
        std::visit([&](const auto& v) { obj[entry.first] = v; }, entry.second.Value);
    }
    return obj;
}

void Read(const Value& value, VynCallbackDataPayload& out) {
    RequireObject(value, "data");
    ReadInt(value, "code", out.Code);
    ReadText(value, "message", out.Message);
    ReadText(value, "adScene", out.AdScene);
    ReadBool(value, "success", out.Success);
}

void Read(const Value& value, VynCallbackData& out) {
    RequireObject(value, "callback");
    ReadText(value, "eventName", out.EventName);
    ReadText(value, "requestId", out.RequestId);
    ReadRecord(value, "data", out.Data);
}

void Read(const Value& value, AbTestJoin& out) {
    RequireObject(value, "ab_lists entry");
    ReadInt(value, "testId", out.TestId);
    ReadInt(value, "groupId", out.GroupId);
    ReadText(value, "tag", out.Tag);
}

void Read(const Value& value, AbTestInfo& out) {
    RequireObject(value, "abTestInfo");
    ReadText(value, "ab_tags", out.AbTags);
    if (const Value* list = Member(value, "ab_lists")) {
        if (list->is_null()) {
            out.AbLists.reset();
        } else if (!list->is_array()) {
            Mismatch("ab_lists", "an array", *list);
        } else {
            std::vector<AbTestJoin> joins;
            // Each entry is read in place in the local list. One bad entry, a null included,
            // throws before the list reaches out.
            for (const auto& item : *list) Read(item, joins.emplace_back());
            out.AbLists = std::move(joins);
        }
    }
}

// One member of the wrong type loses the whole profile: "whiteApp":"1" throws, and FromJson then
// returns nothing. A profile without that member is accepted and keeps 0.
void Read(const Value& value, VynUserModel& out) {
    RequireObject(value, "user");
    ReadText(value, "userId", out.UserId);
    ReadText(value, "country", out.Country);
    ReadText(value, "language", out.Language);
    ReadText(value, "currency", out.Currency);
    ReadText(value, "channel", out.Channel);
    ReadText(value, "timeZone", out.TimeZone);
    ReadText(value, "model", out.Model);
    ReadText(value, "brand", out.Brand);
    ReadInt(value, "whiteApp", out.WhiteApp);
    ReadRecord(value, "abTestInfo", out.AbTestInfo);
}

void Read(const Value& value, VynLevelInfo& out) {
    RequireObject(value, "level info");
    ReadInt(value, "levelId", out.LevelId);
    ReadInt(value, "duration", out.Duration);
    ReadInt(value, "progress", out.Progress);
}

void Read(const Value& value, VynItemInfo& out) {
    RequireObject(value, "item info");
    ReadText(value, "itemId", out.ItemId);
    ReadText(value, "itemName", out.ItemName);
    ReadInt(value, "count", out.Count);
}

// Also called directly by VynEventService::Dispatch, which catches the MappingError itself.
void Read(const Value& value, NoticeInfo& out) {
    RequireObject(value, "notice");
    ReadText(value, "title", out.Title);
    ReadText(value, "content", out.Content);
}

}  // namespace json

std::string VynJsonUtil::ToJson(const VynSDKConfig& config) {
    return json::Dump(json::Write(config));
}
std::string VynJsonUtil::ToJson(const VynCallbackData& data) {
    return json::Dump(json::Write(data));
}
std::string VynJsonUtil::ToJson(const VynUserModel& user) {
    return json::Dump(json::Write(user));
}
std::string VynJsonUtil::ToJson(const VynLevelInfo& info) {
    return json::Dump(json::Write(info));
}
std::string VynJsonUtil::ToJson(const VynItemInfo& info) {
    return json::Dump(json::Write(info));
}
std::string VynJsonUtil::ToJson(const NoticeInfo& info) {
    return json::Dump(json::Write(info));
}

template <class T>
std::optional<T> VynJsonUtil::FromJson(std::optional<std::string_view> text) {
    // Absent or empty text gives nothing without a log line, unlike malformed text.
    if (!text || text->empty()) return std::nullopt;
    try {
        auto value = json::Value::parse(*text);
        // A JSON null reads as "no record", as it would for a reference type.
        if (value.is_null()) return std::nullopt;
        T out{};
        // Members may already be set when a later one throws. The half-filled record is local, so
        // it never reaches the caller.
        json::Read(value, out);
        return out;
    } catch (const std::exception& e) {
        std::string message = "JSON parse error: ";
        // The text is logged in full, so its length is limited only by what the caller checked
        // beforehand.
        message.append(e.what()).append(", json=").append(*text);
        VynLogUtil::LogError(message);
        return std::nullopt;
    }
}

// The template body lives in this .cpp, so other files can link only against the types listed
// here. A new record needs its own line as well as a Read overload.
template std::optional<VynCallbackData> VynJsonUtil::FromJson<VynCallbackData>(
    std::optional<std::string_view>);
template std::optional<VynUserModel> VynJsonUtil::FromJson<VynUserModel>(std::optional<std::string_view>);
template std::optional<NoticeInfo> VynJsonUtil::FromJson<NoticeInfo>(std::optional<std::string_view>);
template std::optional<VynLevelInfo> VynJsonUtil::FromJson<VynLevelInfo>(std::optional<std::string_view>);
template std::optional<VynItemInfo> VynJsonUtil::FromJson<VynItemInfo>(std::optional<std::string_view>);

}  // namespace TarvoSDK
