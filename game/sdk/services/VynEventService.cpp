/*
 * Keeps the notice subscribers and delivers pushed events to them. Dispatch checks the size,
 * parses the text, reads the event name and, for "notice", calls the subscribers in the order they
 * were added.
 */
#include "game/sdk/services/VynEventService.h"

#include <exception>

#include "game/sdk/utils/VynJsonModels.h"
#include "game/sdk/utils/VynLogUtil.h"

namespace TarvoSDK {

VynEventService::Subscription VynEventService::AddOnNotice(NoticeHandler handler) {
    // Ids only count up, and clearing the list does not reset them, so an old id cannot remove a
    // newer subscriber.
    Subscription id = _next++;
    _onNotice.emplace_back(id, std::move(handler));
    return id;
}

void VynEventService::RemoveOnNotice(Subscription subscription) {
    // An unknown or already removed id changes nothing.
    std::erase_if(_onNotice, [&](const auto& entry) { return entry.first == subscription; });
}

void VynEventService::Dispatch(std::string_view rawJson) {
    if (rawJson.size() > kMaxHostText) {
        VynLogUtil::LogWarning(std::string("[Event] Dropped: ")
                                   .append(std::to_string(rawJson.size()))
                                   .append(" bytes is over the 1 MiB limit, starts with: ")
                                   .append(FirstKilobyte(rawJson)));
        return;
    }
    try {
        auto root = json::Value::parse(rawJson);
        if (!root.is_object())
            throw json::MappingError(std::string("expected an object, got ") + root.type_name());
        VynText eventName;
        if (auto it = root.find("eventName"); it != root.end() && !it->is_null()) {
            // Read as text: a non-string name is shown as its JSON and matches no event.
            eventName = it->is_string() ? it->get<std::string>() : json::Dump(*it);
        }
        if (eventName && *eventName == "notice") {
            // Without subscribers "data" is not read, so a malformed one goes unreported.
            if (_onNotice.empty()) return;
            std::optional<NoticeInfo> notice;
            if (auto it = root.find("data"); it != root.end() && !it->is_null()) {
                NoticeInfo info;
                json::Read(*it, info);
                notice = std::move(info);
            }
            // A copy: a subscriber may unsubscribe while being called.
            auto subscribers = _onNotice;
            // A handler removed during this round is still called, and one added waits for the
            // next event. A handler that throws ends the round for those after it.
            for (auto& [id, handler] : subscribers) {
                if (handler) handler(notice);
            }
            return;
        }
        VynLogUtil::LogWarning(std::string("[Event] Unknown push event: ").append(OrEmpty(eventName)));
    } catch (const std::exception& e) {
        VynLogUtil::LogError(std::string("[Event] Dispatch error: ").append(e.what()));
    }
}

}  // namespace TarvoSDK
