#pragma once
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/scene/TypeName.h"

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
