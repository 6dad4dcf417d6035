#pragma once
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TypeName.h"

namespace engine {

// The scene singletons live in. The composition root (or a test fixture) sets it; there is
// no global scene to fall back on.
class SingletonScene {
public:
    static void Set(Scene* scene) { _scene = scene; }
    static Scene* Get() { return _scene; }

private:
    static inline Scene* _scene = nullptr;
};

// Base of a scene component reached as T::Instance(). The first read finds a T in the
// singletons' scene, or creates "<T> (Singleton)" holding a new T, kept across scene loads.
// Null (with an error) while no scene is set.
template <class T>
class Singleton : public Component {
public:
    static T* Instance() {
        if (T* t = _instance.Get(); t && !t->IsDestroying()) return t;
        Scene* scene = SingletonScene::Get();
        if (!scene) {
            log::Error(std::string(TypeName<T>()) + "::Instance: no scene is set for singletons");
            return nullptr;
        }
        T* found = scene->FindObjectOfType<T>();
        if (!found) {
            GameObject* object = scene->Create(std::string(TypeName<T>()) + " (Singleton)");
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
