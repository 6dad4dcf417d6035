#include "engine/anim/AnimationClips.h"

#include <algorithm>
#include <map>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/ColorTweens.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {
namespace {

std::map<std::string, ClipBuilder, std::less<>>& Registry() {
    static std::map<std::string, ClipBuilder, std::less<>> clips;
    return clips;
}

}  // namespace

GameObject* ClipContext::Child(std::string_view path) const {
    GameObject* found = Root ? Root->Find(path) : nullptr;
    if (!found)
        log::Warn("animation: no child \"" + std::string(path) + "\" under " + (Root ? Root->Name() : ""));
    return found;
}

void AnimationClips::Register(std::string name, ClipBuilder builder) {
    Registry()[std::move(name)] = std::move(builder);
}

const ClipBuilder* AnimationClips::Find(std::string_view name) {
    auto& clips = Registry();
    auto it = clips.find(name);
    return it == clips.end() ? nullptr : &it->second;
}

std::vector<std::string> AnimationClips::Names() {
    std::vector<std::string> names;
    for (const auto& [name, builder] : Registry()) names.push_back(name);
    return names;
}

void RegisterSampleClips() {
    AnimationClips::Register("Pulse", [](ClipContext& c) {
        c.Root->SetLocalScale({1, 1});
        c.Seq.Append(c.Tw.Scale(c.Root, 1.08f, 0.45).SetEase(Ease::InOutSine))
            .Append(c.Tw.Scale(c.Root, 1.f, 0.45).SetEase(Ease::InOutSine))
            .SetLoops(-1);
    });
    AnimationClips::Register("PopIn", [](ClipContext& c) {
        c.Root->SetLocalScale({0, 0});
        c.Seq.Append(c.Tw.Scale(c.Root, 1.f, 0.35).SetEase(Ease::OutBack));
        // Children with a canvas group fade in one after another once the panel is up.
        double at = 0.25;
        for (GameObject* child : c.Root->Children()) {
            auto* group = child->GetComponent<ui::CanvasGroup>();
            if (!group) continue;
            group->Alpha = 0;
            c.Seq.Insert(at, FadeTo(c.Tw, group, 1.f, 0.2));
            at += 0.08;
        }
    });
}

}  // namespace engine
