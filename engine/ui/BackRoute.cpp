#include "engine/ui/BackRoute.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {

BackRoute::EntryId BackRoute::Add(Slot slot) {
    slot.Id = ++_next;
    _entries.push_back(std::move(slot));
    return _next;
}

BackRoute::EntryId BackRoute::Push(Entry entry) {
    return Add({0, std::move(entry), false, {}});
}

BackRoute::EntryId BackRoute::PushButton(Button* closeButton, Object* owner) {
    Entry e;
    e.Owner = owner ? owner : closeButton;
    return Add({0, std::move(e), true, closeButton});
}

BackRoute::EntryId BackRoute::PushRefusal(Object* owner) {
    Entry e;
    e.Owner = owner;
    e.Refuses = true;
    return Push(std::move(e));
}

void BackRoute::Remove(EntryId id) {
    std::erase_if(_entries, [id](const Slot& s) { return s.Id == id; });
}

void BackRoute::RemoveOwner(const Object* owner) {
    if (!owner) return;
    std::erase_if(_entries, [owner](const Slot& s) { return s.Value.Owner.Id() == owner->Id(); });
}

size_t BackRoute::Depth() const {
    return static_cast<size_t>(std::count_if(_entries.begin(), _entries.end(),
                                             [](const Slot& s) { return s.Value.Owner.IsAlive(); }));
}

BackRoute::Result BackRoute::Press() {
    // Screens destroyed without closing leave entries behind: they do not count.
    std::erase_if(_entries, [](const Slot& s) { return !s.Value.Owner.IsAlive(); });
    if (!_entries.empty()) {
        // A copy: the close action usually removes the entry (and may push another).
        Slot top = _entries.back();
        if (top.Value.Refuses) return Result::Refused;
        if (top.HasButton) {
            Button* b = top.CloseButton.Get();
            // Only what a tap could do: a hidden, dying or disabled button does nothing.
            if (!b || !b->IsActiveAndEnabled() || b->Owner()->IsDestroying() || !b->IsInteractable())
                return Result::Refused;
            PointerEventData e;
            e.PointerPress = b->Owner();
            e.System = _system;
            b->OnPointerClick(e);
        } else if (top.Value.Close) {
            top.Value.Close();
        }
        return Result::Closed;
    }
    if (_home && _home()) return Result::Home;
    if (_quit) _quit();
    return Result::Quit;
}

}  // namespace engine::ui
