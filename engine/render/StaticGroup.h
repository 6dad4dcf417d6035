#pragma once
#include "engine/scene/Component.h"

namespace engine::render {

// Marks a subtree whose world renderers rarely change (the board's points): the collector
// wraps them in a cache group whose version moves only when something in it, or the
// camera, changes, so a front end can draw them once into a texture.
class StaticGroup : public Component {};

}  // namespace engine::render
