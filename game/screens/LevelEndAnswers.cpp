#include "game/screens/LevelEndAnswers.h"

#include <string_view>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/JsbScriptSDK.h"
#include "game/hud/ClickMaskNode.h"
#include "game/screens/MainNode.h"
#include "game/screens/RewardNode.h"
#include "game/screens/RewardNodeForce.h"
#include "game/screens/SpinNode.h"
#include "game/ui/NodeManager.h"

namespace game {

namespace {

bool Shown(const UINode* node) {
    return node && node->IsShow();
}

// A screen another part of the game may not have built, by name, without an error when absent.
UINode* ScreenNamed(std::string_view name) {
    for (const auto& registered : NodeManager::RegisteredNames())
        if (registered == name) return dynamic_cast<UINode*>(NodeManager::GetUI(name));
    return nullptr;
}

// A tap in the middle of the button, when it can take one.
bool Tap(engine::ui::Button* button, engine::input::InputQueue& queue) {
    if (!button || !button->Interactable || !button->Owner()->ActiveInHierarchy()) return false;
    auto* rect = button->Owner()->GetComponent<engine::ui::RectTransform>();
    if (!rect) return false;
    const engine::Vec2 at = rect->ScreenCenter();
    queue.Push(engine::input::PointerEvent{0, engine::input::PointerPhase::Down, at});
    queue.Push(engine::input::PointerEvent{0, engine::input::PointerPhase::Up, at});
    return true;
}

bool TapRect(engine::ui::RectTransform* rect, engine::input::InputQueue& queue) {
    if (!rect || !rect->Owner()->ActiveInHierarchy()) return false;
    const engine::Vec2 at = rect->ScreenCenter();
    queue.Push(engine::input::PointerEvent{0, engine::input::PointerPhase::Down, at});
    queue.Push(engine::input::PointerEvent{0, engine::input::PointerPhase::Up, at});
    return true;
}

}  // namespace

bool AnswerPlayScreens(engine::input::InputQueue& queue) {
    // An earlier run's unanswered cash offer, shown again at start over the level.
    if (auto* offer = NodeManager::FindUI<RewardNodeForce>(); Shown(offer)) {
        if (JsbScriptSDK::IsShowAd()) return false;
        return Tap(offer->closeBtn.Get(), queue);
    }
    if (auto* mask = NodeManager::FindUI<ClickMaskNode>(); Shown(mask)) return TapRect(mask->Target(), queue);
    if (auto* spin = NodeManager::FindUI<SpinNode>(); Shown(spin))
        return Tap(static_cast<UINode*>(spin)->BackButton(), queue);
    return false;
}

bool AnswerLevelEndScreens(engine::input::InputQueue& queue, bool acceptAds) {
    // The rating prompt sits on top of the result: its close button, as a player would.
    if (UINode* rate = ScreenNamed("RateNode"); Shown(rate)) return Tap(rate->BackButton(), queue);
    auto* offer = NodeManager::FindUI<RewardNodeForce>();
    if (Shown(offer)) {
        // An ad asked inside the request cool-down would be dropped: wait it out.
        if (JsbScriptSDK::IsShowAd()) return false;
        return Tap(acceptAds ? offer->claimBtn.Get() : offer->closeBtn.Get(), queue);
    }
    auto* result = NodeManager::FindUI<RewardNode>();
    if (Shown(result)) return Tap(result->nextBtn.Get(), queue);
    // Home after a daily challenge: on to the numbered levels, as a player would.
    auto* home = NodeManager::FindUI<MainNode>();
    if (!home || !home->IsOpen()) return false;
    if (home->SelectedIndex() != MainNode::HomeTab) return Tap(home->buttons[MainNode::HomeTab].Get(), queue);
    return Tap(home->startGameBtn.Get(), queue);
}

bool LevelEndedAtHome() {
    auto* home = NodeManager::FindUI<MainNode>();
    if (!home || !home->IsOpen()) return false;
    for (const UINode* over : {static_cast<const UINode*>(NodeManager::FindUI<RewardNode>()),
                               static_cast<const UINode*>(NodeManager::FindUI<RewardNodeForce>()),
                               static_cast<const UINode*>(ScreenNamed("RateNode"))})
        if (Shown(over)) return false;
    return true;
}

}  // namespace game
