#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace engine::screens {

// What a catalogue builder gets: the scene to build in, the root of a fresh overlay canvas
// at the reference size, and the language the picture is for (texts already follow it).
struct ScreenSample {
    Scene& Target;
    GameObject* Canvas;
    std::string_view Language;
};
using ScreenBuilder = std::function<void(ScreenSample&)>;

// Every screen registers a builder with sample data under its class name, so any screen can
// be shown or rendered to a picture without playing to it (clearway --screen NAME).
class ScreenCatalogue {
public:
    // A later registration under the same name replaces the earlier one.
    static void Register(std::string name, ScreenBuilder builder);
    static bool Has(std::string_view name);
    static std::vector<std::string> Names();  // sorted
    // Makes an overlay canvas in the scene and runs the builder under it; false, with a
    // warning, for a name nobody registered.
    static bool Build(std::string_view name, Scene& scene, std::string_view language);
};

}  // namespace engine::screens
