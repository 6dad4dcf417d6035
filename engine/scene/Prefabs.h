#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/Scene.h"

namespace engine {

// Object templates: factory functions that build a GameObject tree, registered by name.
class Prefabs {
public:
    using Factory = std::function<GameObject*(Scene& scene, GameObject* parent)>;
    static void Register(std::string name, Factory factory);
    static bool Has(std::string_view name);
    // null (and a warning) for an unknown name.
    static GameObject* Instantiate(std::string_view name, Scene& scene, GameObject* parent = nullptr);
};

}  // namespace engine
