#pragma once
// Checks a built screen the way a player would look at it: every text must fit its box at the
// smallest size best fit may shrink it to, and widgets side by side must not run into each
// other. A widget that covers another whole (a card behind its contents, a frame around a
// picture) is layering, not a collision; a blurred shadow may spill anywhere; a widget meant to
// overlap its neighbours (a badge on a corner) carries MayOverlap. With a target size, every
// control's hit area must reach it and no two hit areas may overlap.
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class Scene;
namespace render {
class ITextMetrics;
}
}  // namespace engine

namespace engine::screens {

// On a widget whose overlap with its siblings is intended.
class MayOverlap : public Component {};

struct ScreenProblem {
    std::string Path;  // "PassLevelNode/Node/panel/title"
    std::string What;
};

struct ScreenCheckOptions {
    std::string_view Language = "en";
    // Canvas units two widgets may share, along both axes, before it counts.
    float Tolerance = 2;
    // The smallest hit area of a control, canvas units each way; 0 checks none.
    float MinTarget = 0;
};

// Every canvas of the scene, with the scene's window size (set it to the reference size so a
// canvas unit is a pixel).
std::vector<ScreenProblem> CheckScene(Scene& scene, render::ITextMetrics& metrics,
                                      const ScreenCheckOptions& options = {});
// One subtree.
std::vector<ScreenProblem> CheckTree(GameObject* root, render::ITextMetrics& metrics,
                                     const ScreenCheckOptions& options = {});

}  // namespace engine::screens
