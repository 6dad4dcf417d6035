#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Builder.h"

namespace engine::ui {
class Image;
}

namespace game {

// One colour tile of the theme screen; the tile itself is the button. A tap asks the theme
// screen to select the colour, or to unlock it first.
class ThemeItem : public engine::Component {
public:
    engine::Handle<engine::ui::Image> arrowImage;  // the sample line; its parts share its tint
    engine::Handle<engine::GameObject> mask;       // the lock overlay
    engine::Handle<engine::GameObject> selectImg;  // the selection frame

    // The tile's widget tree (the template every tile is made from).
    static engine::ui::Widget Prefab(int index);

    void SetData(int colorIndex, bool isUnlock);
    void UnLockSkin();
    void Select(bool isSelect);
    void OnClick();

    int ColorIndex() const { return _colorIndex; }
    bool IsLocked() const;
    bool IsSelected() const;

private:
    int _colorIndex = 0;
};

}  // namespace game
