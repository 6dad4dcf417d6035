#pragma once
#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "game/sdk/models/NoticeInfo.h"

namespace TarvoSDK {

// Push events from the host (request id "__event__").
class VynEventService {
public:
    using NoticeHandler = std::function<void(const std::optional<NoticeInfo>& notice)>;
    using Subscription = int;

    // OnNotice: a "notice" push raises every subscriber, with nothing when it carries no "data".
    Subscription AddOnNotice(NoticeHandler handler);
    void RemoveOnNotice(Subscription subscription);
    void ClearSubscribers() { _onNotice.clear(); }

    // Any parse or subscriber failure is logged as "[Event] Dispatch error: ..." and the event dropped.
    void Dispatch(std::string_view rawJson);

private:
    std::vector<std::pair<Subscription, NoticeHandler>> _onNotice;
    Subscription _next = 1;
};

}  // namespace TarvoSDK
