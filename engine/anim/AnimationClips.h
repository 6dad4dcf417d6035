#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tween/Tweens.h"

namespace engine {

class GameObject;

// What a clip builds on: the animated object, the animator's own tweens (stepped at its
// speed) and the sequence to fill. Tweens made here must come from Tw, not the scene's.
struct ClipContext {
    GameObject* Root;
    Tweens& Tw;
    Sequence Seq;

    // A child of the root by name or path ("Panel/Title"); null, with a warning, when absent.
    GameObject* Child(std::string_view path) const;
};

// Animations played by name, registered in code. A clip sets its start pose at once (the
// builder runs when Play is called) and appends the moves to the sequence; a looping clip
// sets the sequence's loops itself.
using ClipBuilder = std::function<void(ClipContext&)>;

class AnimationClips {
public:
    // A later registration under the same name replaces the earlier one.
    static void Register(std::string name, ClipBuilder builder);
    static const ClipBuilder* Find(std::string_view name);
    static std::vector<std::string> Names();  // sorted
};

// Two clips any screen may use: "Pulse" (an endless gentle throb of the object) and "PopIn"
// (the object grows from nothing with a little overshoot, its children fading in after).
void RegisterSampleClips();

}  // namespace engine
