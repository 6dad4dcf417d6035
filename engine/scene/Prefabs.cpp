/*
 * Keeps one program-wide table of object factories by name; registering a name again replaces its
 * factory, and instantiating runs the factory found.
 */
#include "engine/scene/Prefabs.h"

#include <map>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::map<std::string, Prefabs::Factory, std::less<>>& Registry() {
    static std::map<std::string, Prefabs::Factory, std::less<>> registry;
    return registry;
}

}  // namespace

void Prefabs::Register(std::string name, Factory factory) {
    Registry()[std::move(name)] = std::move(factory);
}

bool Prefabs::Has(std::string_view name) {
    return Registry().find(name) != Registry().end();
}

GameObject* Prefabs::Instantiate(std::string_view name, Scene& scene, GameObject* parent) {
    auto it = Registry().find(name);
    // An empty factory counts as missing here, although Has still answers true for its name.
    if (it == Registry().end() || !it->second) {
        log::Warn("no prefab named '" + std::string(name) + "'");
        return nullptr;
    }
    return it->second(scene, parent);
}

}  // namespace engine
