#pragma once
#include <array>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Handle.h"
#include "game/play/ThemeColors.h"
#include "game/ui/IAdReceiver.h"
#include "game/ui/UINode.h"

namespace engine::ui {
class Button;
}

namespace game {

class ThemeItem;

// The line colours: twelve tiles, the first free, the others unlocked one at a time by a
// rewarded ad. A tap on an unlocked tile selects its colour and recolours the board at once.
class ThemeNode : public UINode, public IAdReceiver {
public:
    engine::Handle<engine::ui::Button> closeBtn;
    engine::Handle<engine::GameObject> content;  // the tiles' grid

    static const std::array<engine::Color, ThemeColors::Count>& Colors() { return ThemeColors::Colors(); }
    static engine::Color GetColor(int index) { return ThemeColors::GetColor(index); }

    // The screen under a canvas; returns it, closed.
    static ThemeNode* Create(engine::GameObject* canvas);

    void ChangeSkin(int skinIndex);
    void BuySkin(int skinIndex);
    void ShowVideoCallBack(bool success) override;
    void AddNewSkin(int index);
    void CloseUI();
    void OnCloseClick();

    // The tiles in colour order (null where one was destroyed).
    ThemeItem* Item(int index) const;
    int ItemCount() const { return static_cast<int>(_themeItems.size()); }

protected:
    void Start() override;
    void OnOpen() override;
    engine::ui::Button* BackButton() const override;

private:
    std::vector<engine::Handle<ThemeItem>> _themeItems;
    int _skinIndex = 0;
};

}  // namespace game
