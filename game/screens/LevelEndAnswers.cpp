#include "game/screens/LevelEndAnswers.h"

#include <string_view>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/NodeManager.h"
#include "game/screens/RewardNode.h"
#include "game/screens/RewardNodeForce.h"
#include "game/sdk/JsbScriptSDK.h"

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

}  // namespace

bool AnswerLevelEndScreens(engine::input::InputQueue& queue, bool acceptAds) {
    // The rating prompt sits on top: the back key closes it as its close button would.
    if (Shown(ScreenNamed("RateNode"))) {
        queue.Push(engine::input::KeyEvent{engine::input::Key::Escape, 0, true});
        queue.Push(engine::input::KeyEvent{engine::input::Key::Escape, 0, false});
        return true;
    }
    auto* offer = NodeManager::FindUI<RewardNodeForce>();
    if (Shown(offer)) {
        // An ad asked inside the request cool-down would be dropped: wait it out.
        if (JsbScriptSDK::IsShowAd()) return false;
        return Tap(acceptAds ? offer->claimBtn.Get() : offer->closeBtn.Get(), queue);
    }
    auto* result = NodeManager::FindUI<RewardNode>();
    return Shown(result) && Tap(result->nextBtn.Get(), queue);
}

}  // namespace game
