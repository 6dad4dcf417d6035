#pragma once
#include <string>

#include "engine/scene/Scene.h"
#include "engine/scene/TypeName.h"

namespace engine {

// Base of a scene component reached as T::Instance(). The first read finds a T in the loaded
// scene, or creates "<T> (Singleton)" holding a new T, kept across scene loads.
template <class T>
class Singleton : public Component {
public:
    static T* Instance() {
        if (T* t = _instance.Get(); t && !t->IsDestroying()) return t;
        Scene& scene = Scene::Main();
        T* found = scene.FindObjectOfType<T>();
        if (!found) {
            GameObject* object = scene.Create(std::string(TypeName<T>()) + " (Singleton)");
            found = object->AddComponent<T>();
            object->SetDontDestroyOnLoad(true);
        }
        _instance = found;
        return found;
    }
    // Without creating one.
    static bool HasInstance() {
        T* t = _instance.Get();
        return t && !t->IsDestroying();
    }
    // Tests start clean: forget the cached instance (the object itself lives in the scene).
    static void ResetInstance() { _instance.Reset(); }

private:
    static inline Handle<T> _instance;
};

}  // namespace engine
