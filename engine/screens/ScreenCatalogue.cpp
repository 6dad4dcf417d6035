/*
 * Keeps one process-wide map from screen name to builder function and runs a chosen builder under
 * a newly made canvas. Build only finds names already in the map, so registration has to come
 * first.
 */
#include "engine/screens/ScreenCatalogue.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"

namespace engine::screens {
namespace {

// The static is constructed on first use, so a registration made during static initialisation
// finds a live map. The std::less<> comparator lets a string_view be looked up without building a
// string.
std::map<std::string, ScreenBuilder, std::less<>>& Registry() {
    static std::map<std::string, ScreenBuilder, std::less<>> screens;
    return screens;
}

}  // namespace

void ScreenCatalogue::Register(std::string name, ScreenBuilder builder) {
    Registry()[std::move(name)] = std::move(builder);
}

bool ScreenCatalogue::Has(std::string_view name) {
    return Registry().contains(name);
}

std::vector<std::string> ScreenCatalogue::Names() {
    std::vector<std::string> names;
    for (const auto& [name, builder] : Registry()) names.push_back(name);
    return names;
}

bool ScreenCatalogue::Build(std::string_view name, Scene& scene, std::string_view language) {
    auto& screens = Registry();
    auto it = screens.find(name);
    if (it == screens.end()) {
        log::Warn("screen catalogue: no screen named \"" + std::string(name) + "\"");
        return false;
    }
    auto* canvas = scene.Create(std::string(name) + " Canvas")->AddComponent<ui::Canvas>();
    ScreenSample sample{scene, canvas->Owner(), language};
    it->second(sample);
    return true;
}

}  // namespace engine::screens
