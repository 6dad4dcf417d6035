#include "game/ui/UIBase.h"

#include <typeindex>

#include "engine/core/Clock.h"
#include "engine/scene/GameObject.h"
#include "game/text/StringKey.h"
#include "game/ui/NodeManager.h"
#include "game/ui/PoolManger.h"
#include "game/ui/TipsLayout.h"
#include "game/ui/TipsNode.h"

namespace game {

void UIBase::Awake() {
    _screenName = NodeManager::ShortTypeName(typeid(*this));
    NodeManager::RegisterUI(typeid(*this), this);
    uiId = _uiIdAdder++;
    engine::Handle<UIBase> self(this);
    _language.Set([self] {
        if (UIBase* ui = self.Get()) ui->RefreshLanguage();
    });
}

void UIBase::ShowTips(std::string_view key) {
    auto* layout = NodeManager::GetUI<TipsLayout>();
    if (!layout) return;
    double now = layout->GetClock().Time();
    if (now - _lastTime < TipsInterval) return;
    _lastTime = now;
    const std::string& text = StringKey::GetWord(key, "", "");
    PoolManger* pools = PoolManger::Instance();
    if (!pools) return;
    engine::GameObject* tip = pools->TipsPrefabPool().Take(layout->Owner());
    if (!tip) return;
    if (auto* node = tip->GetComponent<TipsNode>()) node->Show(text, 2);
    tip->SetAsLastSibling();
}

void UIBase::ResetStatics() {
    _uiIdAdder = 0;
    _lastTime = 0;
}

}  // namespace game
