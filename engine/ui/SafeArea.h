#pragma once
#include "engine/scene/Component.h"

namespace engine::ui {

// Keeps its rectangle inside the device's safe area (notches, rounded corners): canvas
// layout sets its anchors from engine::Device().SafeArea() every frame.
class SafeArea : public Component {
public:
    void Apply(int windowWidth, int windowHeight);
};

}  // namespace engine::ui
