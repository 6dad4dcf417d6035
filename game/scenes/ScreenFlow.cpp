#include "game/scenes/ScreenFlow.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/play/ArrowGameManager.h"
#include "game/ui/NodeManager.h"
#include "game/ui/UINode.h"

namespace game {

namespace {

bool In(std::span<const std::string_view> table, std::string_view name) {
    return std::find(table.begin(), table.end(), name) != table.end();
}

size_t Rank(std::span<const std::string_view> table, std::string_view name) {
    return static_cast<size_t>(std::find(table.begin(), table.end(), name) - table.begin());
}

uint64_t LevelSerial() {
    return ArrowGameManager::HasInstance() ? ArrowGameManager::Instance()->LevelSerial() : 0;
}

}  // namespace

ScreenFlow* ScreenFlow::Create(engine::Scene& scene) {
    return scene.Create("ScreenFlow")->AddComponent<ScreenFlow>();
}

UINode* ScreenFlow::Find(std::string_view name) {
    // Quietly: a chain's screen may live on a canvas this scene did not build (the rating prompt).
    for (const auto& registered : NodeManager::RegisteredNames())
        if (registered == name) return dynamic_cast<UINode*>(NodeManager::GetUI(name));
    return nullptr;
}

bool ScreenFlow::Open(PlayScreen moment) {
    for (const Opening& o : PlayOpenings)
        if (o.Moment == moment) return ScreenQueue::Open(ScreenName(moment), o.Show, o.Mask);
    return false;
}

bool ScreenFlow::Showing(std::span<const std::string_view> table, bool orClosing) {
    for (std::string_view name : table)
        if (UINode* node = Find(name)) {
            const engine::GameObject* content = node->ContentNode();
            if (node->IsShow() || (orClosing && content && content->ActiveInHierarchy())) return true;
        }
    return false;
}

bool ScreenFlow::ChainBusy() const {
    return Showing(LevelEnd, true) || Showing(FirstLevelEnd, true);
}

bool ScreenFlow::Take(const Step& step) {
    if (In(Loss, step.Screen)) {
        // Taken either way: the first opens at once, any other while it is up is dropped.
        // A loss after a revive may come while the last one still plays its close.
        if (Showing(Loss, false)) return true;
        if (UINode* node = Find(step.Screen)) node->Open(step.Show, step.Mask);
        return true;
    }
    if (!In(LevelEnd, step.Screen) && !In(FirstLevelEnd, step.Screen)) return false;
    // A new chain: its first screen tells which order it follows.
    if (_pending.empty() && !ChainBusy()) {
        _serial = LevelSerial();
        _order = step.Screen == FirstLevelEnd.front() ? std::span<const std::string_view>(FirstLevelEnd)
                                                      : std::span<const std::string_view>(LevelEnd);
    }
    _pending.push_back(step);
    return true;
}

void ScreenFlow::Update() {
    if (_pending.empty()) return;
    // The level was restarted (or another started) meanwhile: the rest of its ending is dropped.
    if (LevelSerial() != _serial) {
        Clear();
        return;
    }
    if (ChainBusy()) return;
    auto next = std::min_element(_pending.begin(), _pending.end(), [this](const Step& a, const Step& b) {
        return Rank(_order, a.Screen) < Rank(_order, b.Screen);
    });
    const Step step = *next;
    _pending.erase(next);
    if (UINode* node = Find(step.Screen)) node->Open(step.Show, step.Mask);
}

}  // namespace game
