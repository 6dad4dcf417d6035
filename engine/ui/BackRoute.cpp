/*
 * Decides what one press of the back key does, from a list of entries kept in the order they were
 * pushed. Press first drops entries whose owners are dead, then asks Top for the showing entry
 * drawn highest, and refuses, clicks its button or runs its close function. With no such entry it
 * tries the home function and then quits. Entries also leave the list by id or by owner.
 */
#include "engine/ui/BackRoute.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {

BackRoute::EntryId BackRoute::Add(Slot slot) {
    // Ids count up from 1; the 0 in the slots passed in is a filler that is replaced here.
    slot.Id = ++_next;
    _entries.push_back(std::move(slot));
    return _next;
}

BackRoute::EntryId BackRoute::Push(Entry entry) {
    return Add({0, std::move(entry), false, {}});
}

BackRoute::EntryId BackRoute::PushButton(Button* closeButton, Object* owner, GameObject* shown) {
    Entry e;
    // With no owner given, the button stands in, so the entry lasts as long as the button does.
    e.Owner = owner ? owner : closeButton;
    e.Shown = shown;
    return Add({0, std::move(e), true, closeButton});
}

BackRoute::EntryId BackRoute::PushRefusal(Object* owner, GameObject* shown) {
    Entry e;
    e.Owner = owner;
    e.Shown = shown;
    e.Refuses = true;
    return Push(std::move(e));
}

// An id that is no longer in the list changes nothing.
void BackRoute::SetPassesOn(EntryId id, std::function<bool()> passesOn) {
    for (Slot& s : _entries)
        if (s.Id == id) s.Value.PassesOn = std::move(passesOn);
}

void BackRoute::Remove(EntryId id) {
    std::erase_if(_entries, [id](const Slot& s) { return s.Id == id; });
}

void BackRoute::RemoveOwner(const Object* owner) {
    if (!owner) return;
    // All entries of this owner go, however many it pushed.
    std::erase_if(_entries, [owner](const Slot& s) { return s.Value.Owner.Id() == owner->Id(); });
}

// Hidden entries and refusals count as well, so a depth above zero does not mean that Top finds an
// entry.
size_t BackRoute::Depth() const {
    return static_cast<size_t>(std::count_if(_entries.begin(), _entries.end(),
                                             [](const Slot& s) { return s.Value.Owner.IsAlive(); }));
}

namespace {

// Canvases by sorting order, then the hierarchy walk: the order things are drawn in.
struct DrawPlace {
    int SortingOrder = 0;
    std::vector<size_t> Path;  // sibling indices from the root down
};

DrawPlace PlaceOf(const GameObject* o) {
    DrawPlace place;
    if (const Canvas* canvas = o->GetComponentInParent<Canvas>()) place.SortingOrder = canvas->SortingOrder;
    // The climb collects indices from the object up, hence the reverse. Child 2 of child 0 of a
    // root with index 1 gives {1, 0, 2}. An object under no canvas keeps sorting order 0.
    for (const GameObject* at = o; at; at = at->Parent()) place.Path.push_back(at->SiblingIndex());
    std::reverse(place.Path.begin(), place.Path.end());
    return place;
}

}  // namespace

bool DrawnAbove(const GameObject* a, const GameObject* b) {
    const DrawPlace pa = PlaceOf(a), pb = PlaceOf(b);
    if (pa.SortingOrder != pb.SortingOrder) return pa.SortingOrder > pb.SortingOrder;
    // The arguments are swapped to ask whether b's path comes first. {0, 2} is above {0, 1}, and a
    // child {0, 1, 0} is above its parent {0, 1}, because a prefix sorts first. Equal paths give
    // false.
    return std::lexicographical_compare(pb.Path.begin(), pb.Path.end(), pa.Path.begin(), pa.Path.end());
}

// The pointer leads into _entries and holds only until the list changes. PassesOn runs inside the
// loop, so it must not add or remove entries.
const BackRoute::Slot* BackRoute::Top() const {
    const Slot* top = nullptr;
    for (const Slot& s : _entries) {
        const GameObject* shown = s.Value.Shown.Get();
        // A non-null id with no object means the shown object is gone, and the entry is skipped. A
        // null id means none was given, and the entry counts as showing.
        if (!s.Value.Shown.Id().IsNull() && (!shown || !shown->ActiveInHierarchy())) continue;
        if (s.Value.PassesOn && s.Value.PassesOn()) continue;
        const GameObject* topShown = top ? top->Value.Shown.Get() : nullptr;
        if (!top || !shown || !topShown || DrawnAbove(shown, topShown)) top = &s;
    }
    return top;
}

BackRoute::Result BackRoute::Press() {
    // Screens destroyed without closing leave entries behind: they do not count.
    std::erase_if(_entries, [](const Slot& s) { return !s.Value.Owner.IsAlive(); });
    if (const Slot* found = Top()) {
        // A copy: the close action usually removes the entry (and may push another).
        Slot top = *found;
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
        // The press counts as used even when the entry has neither a button nor a close function.
        return Result::Closed;
    }
    // Quit is returned even when no quit function is set, so the caller can act on the result.
    if (_home && _home()) return Result::Home;
    if (_quit) _quit();
    return Result::Quit;
}

}  // namespace engine::ui
