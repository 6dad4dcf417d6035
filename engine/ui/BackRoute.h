#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

namespace engine::ui {

class Button;
class EventSystem;

// What the back key (Escape on a desktop) does. Open pop-ups push an entry and remove it when
// they close; the key acts for the topmost visible one only (by where it is drawn, not by when
// it was opened): it presses that pop-up's own close button
// through its click handler, so the sound, the countdown resume and the analytics are a tap's.
// A screen that must not be skipped (a loss, a reward) pushes a refusal: the key does nothing.
// With no pop-up open the key goes home where a home is registered, and quits from there.
// Whether a is drawn over b: canvases by sorting order, then the hierarchy walk.
bool DrawnAbove(const GameObject* a, const GameObject* b);

class BackRoute {
public:
    using EntryId = uint32_t;
    enum class Result { Closed, Refused, Home, Quit };

    struct Entry {
        Handle<Object> Owner;         // the entry goes when its owner is destroyed
        std::function<void()> Close;  // what a tap on the close button does
        bool Refuses = false;
        // What the pop-up shows: while it is inactive the entry is passed over, and its place in
        // the drawing decides which entry is on top. Without one, the later entry is on top.
        Handle<GameObject> Shown;
        // While this says so the key passes over the entry to the one below (a guide mask with
        // nothing left to guide).
        std::function<bool()> PassesOn;
    };

    EntryId Push(Entry entry);
    // The key clicks this button, as a tap would: not while it is hidden or non-interactable.
    EntryId PushButton(Button* closeButton, Object* owner = nullptr, GameObject* shown = nullptr);
    EntryId PushRefusal(Object* owner, GameObject* shown = nullptr);
    void SetPassesOn(EntryId id, std::function<bool()> passesOn);
    void Remove(EntryId id);
    void RemoveOwner(const Object* owner);
    // Open entries whose owners are alive.
    size_t Depth() const;

    // goHome shows the home screen and returns true, or returns false when it is showing
    // already: then the key quits.
    void SetHome(std::function<bool()> goHome) { _home = std::move(goHome); }
    void SetQuit(std::function<void()> quit) { _quit = std::move(quit); }
    // The system whose key this is: a close button's click carries it, as a tap's does.
    void SetSystem(EventSystem* system) { _system = system; }

    Result Press();
    void Clear() { _entries.clear(); }

private:
    struct Slot {
        EntryId Id;
        Entry Value;
        bool HasButton = false;
        Handle<Button> CloseButton;
    };
    EntryId Add(Slot slot);
    // The entry the key acts for: the topmost one still showing; null when none is.
    const Slot* Top() const;
    std::vector<Slot> _entries;
    std::function<bool()> _home;
    std::function<void()> _quit;
    EntryId _next = 0;
    EventSystem* _system = nullptr;
};

}  // namespace engine::ui
