#pragma once
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/scene/TypeName.h"
#include "game/ui/ShowType.h"

namespace game {

class UIBase;

// The registry of screen components: one instance per concrete type, reached from anywhere
// without wiring references by hand. Entries are weak: a destroyed screen is simply not found.
class NodeManager {
public:
    // The newest copy of a type is the one found; an older copy still alive is found again once
    // the newer goes.
    static void RegisterUI(std::type_index uiType, UIBase* obj);

    // The registered instance of exactly T (a base type finds nothing); null, with the error
    // "UI of type {0} not found." logged, when there is none.
    template <class T>
    static T* GetUI() {
        if (UIBase* found = Find(typeid(T))) return static_cast<T*>(found);
        NotFound(engine::TypeName<T>());
        return nullptr;
    }
    // Without the error: for code that may run before the screen exists.
    template <class T>
    static T* FindUI() {
        return static_cast<T*>(Find(typeid(T)));
    }

    // By class name, for screens whose type this code does not know (a later screen); null,
    // with the same error, when none is registered under that name.
    static UIBase* GetUI(std::string_view typeName);

    // Opens the registered pop-up T (a UINode) and returns it; null, with the "not found" error,
    // when there is none.
    template <class T>
    static T* Open(ShowType showType, bool showMask) {
        T* screen = GetUI<T>();
        if (screen) screen->Open(showType, showMask);
        return screen;
    }
    // The same by class name, for a pop-up above the caller's folder; false when there is no
    // such pop-up (the error is logged).
    static bool Open(std::string_view typeName, ShowType showType, bool showMask);
    // The screen on top, which alone takes keys, taps and the back key: of the screens showing
    // something to press (FocusRoot), the one drawn over the others, as the back key finds it.
    // Null when none.
    static UIBase* TopScreen();

    // "screen_open NAME" / "screen_close NAME" on the frame marker.
    static void ScreenEvent(std::string_view kind, std::string_view screenName);

    // The class names of every live registered screen.
    static std::vector<std::string> RegisteredNames();

    // The class name without namespaces ("HeadBar").
    static std::string ShortTypeName(const std::type_info& type);

    // Tests start clean: forget every entry.
    static void Reset();

private:
    static UIBase* Find(std::type_index type);
    static void NotFound(std::string_view typeName);
};

}  // namespace game
