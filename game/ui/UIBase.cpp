/*
 * Registers a screen under its runtime type when it is created, and shows floating tips where they
 * hide the least text and buttons. ShowTips takes a tip from the pool, and TipPlace tries heights
 * in the layout, scoring each with Overlap against the rectangles that ScreenUnder gathers through
 * Obstacles. The id counter and the time of the last tip are shared by all screens, so a tip from
 * one screen can hold back a tip from another.
 */
#include "game/ui/UIBase.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/BackRoute.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/text/StringKey.h"
#include "game/ui/NodeManager.h"
#include "game/ui/PoolManger.h"
#include "game/ui/TipsLayout.h"
#include "game/ui/TipsNode.h"
#include "game/ui/UINode.h"

namespace game {

namespace {

// The texts and buttons a tip must leave readable under `object`.
void Obstacles(engine::GameObject* object, const engine::GameObject* skip, std::vector<engine::Rect>& out) {
    // Returning here also leaves out everything below an inactive or skipped object.
    if (!object->ActiveInHierarchy() || object == skip) return;
    auto* rect = object->GetComponent<engine::ui::RectTransform>();
    const auto* text = object->GetComponent<engine::ui::Text>();
    const auto* button = object->GetComponent<engine::ui::Button>();
    const bool reads = text && text->IsActiveAndEnabled() && !text->text.empty() && text->color.a > 0;
    if (rect && (reads || (button && button->IsActiveAndEnabled()))) out.push_back(rect->ScreenRect());
    for (engine::GameObject* child : object->Children()) Obstacles(child, skip, out);
}

// The screen a tip lands on: the topmost pop-up showing, else everything drawn.
std::vector<engine::Rect> ScreenUnder(engine::GameObject* tips) {
    engine::GameObject* top = nullptr;
    for (const std::string& name : NodeManager::RegisteredNames()) {
        auto* node = dynamic_cast<UINode*>(NodeManager::GetUI(name));
        // IsShow turns false as soon as Close has been called, so a pop-up still animating away is
        // not chosen.
        engine::GameObject* content = node && node->IsShow() ? node->ContentNode() : nullptr;
        if (content && content->ActiveInHierarchy() && (!top || engine::ui::DrawnAbove(content, top)))
            top = content;
    }
    std::vector<engine::Rect> out;
    if (top) {
        Obstacles(top, tips, out);
    } else {
        for (engine::GameObject* root : tips->GetScene()->Roots()) Obstacles(root, tips, out);
    }
    return out;
}

float Overlap(const engine::Rect& a, const engine::Rect& b) {
    // Spans 0 to 100 and 80 to 180 share 100 - 80 = 20. Spans that only touch give 0 and separate
    // ones a negative number, so both sides must be positive before they are multiplied.
    const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

// Where in the layout the tip covers the least of what lies under it: the middle when that is
// clear, else the nearest clear height above or below.
engine::Vec3 TipPlace(engine::GameObject* layout, engine::GameObject* tip) {
    auto* area = layout->GetComponent<engine::ui::RectTransform>();
    auto* rect = tip->GetComponent<engine::ui::RectTransform>();
    if (!area || !rect) return {0, 0, 0};
    // The layout itself is the object to skip, so the tip and its siblings do not count as
    // obstacles.
    const std::vector<engine::Rect> under = ScreenUnder(layout);
    // The travel allowed each way from the middle: a layout 1000 high and a tip 120 high give
    // (1000 - 120) / 2 - 40 = 400.
    const float room = std::max(0.0f, (area->Size().y - rect->Size().y) / 2 - 40);
    constexpr float kStep = 40;
    // Measured at full size, because Show shrinks a tip to zero before it pops in.
    tip->SetLocalScale({1, 1});
    engine::Vec3 best{0, 0, 0};
    float bestCover = -1;
    for (int k = 0; k <= static_cast<int>(2 * room / kStep) + 1; ++k) {
        // k = 0, 1, 2, 3, 4 gives the heights 0, 40, -40, 80, -80, working outwards from the
        // middle.
        const float y = static_cast<float>((k + 1) / 2) * kStep * (k % 2 ? 1.0f : -1.0f);
        if (std::fabs(y) > room) continue;
        tip->SetLocalPosition({0, y, 0});
        const engine::Rect at = rect->ScreenRect();
        float cover = 0;
        for (const engine::Rect& r : under) cover += Overlap(at, r);
        // Only a strictly smaller cover replaces the best, so a tie stays with the height tried
        // first; -1 means none has been tried yet.
        if (bestCover < 0 || cover < bestCover) {
            bestCover = cover;
            best = {0, y, 0};
        }
        if (cover == 0) break;
    }
    return best;
}

}  // namespace

void UIBase::Awake() {
    _screenName = NodeManager::ShortTypeName(typeid(*this));
    NodeManager::RegisterUI(typeid(*this), this);
    uiId = _uiIdAdder++;
    // The callback holds a handle, so a language change after the screen is gone does nothing.
    engine::Handle<UIBase> self(this);
    _language.Set([self] {
        if (UIBase* ui = self.Get()) ui->RefreshLanguage();
    });
}

void UIBase::ShowTips(std::string_view key) {
    auto* layout = NodeManager::GetUI<TipsLayout>();
    if (!layout) return;
    double now = layout->GetClock().Time();
    // After a tip at 10.0 s, one at 11.5 s is dropped and one at 12.0 s passes. A dropped call
    // leaves _lastTime alone, so repeated calls do not lengthen the wait.
    if (now - _lastTime < TipsInterval) return;
    _lastTime = now;
    const std::string& text = StringKey::GetWord(key, "", "");
    PoolManger* pools = PoolManger::Instance();
    if (!pools) return;
    engine::GameObject* tip = pools->TipsPrefabPool().Take(layout->Owner());
    if (!tip) return;
    if (auto* node = tip->GetComponent<TipsNode>()) node->Show(text, 2, TipPlace(layout->Owner(), tip));
    tip->SetAsLastSibling();
}

void UIBase::ResetStatics() {
    _uiIdAdder = 0;
    _lastTime = 0;
}

}  // namespace game
