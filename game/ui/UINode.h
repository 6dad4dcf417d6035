#pragma once
#include <functional>

#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/ui/ShowType.h"
#include "game/ui/UIBase.h"

namespace game {

// Base of pop-up screens: its visible content is the child "Node", shown by Open with a fade,
// a pop or nothing, optionally over a dimming mask, and hidden again by Close.
class UINode : public UIBase {
public:
    static constexpr double ShowTime = 0.3;
    static constexpr double HiddenTime = 0.3;
    static constexpr float MaskAlpha = 0.8f;

    void Open(ShowType showType, bool showMask);
    void Close();

    // What the back key does while this screen is the topmost open one. By default it presses
    // BackButton() through its handler (exactly a tap); with none, it does nothing. Screens that
    // must not be skipped (a loss, a reward) return true from RefusesBack.
    virtual engine::ui::Button* BackButton() const { return nullptr; }
    virtual bool RefusesBack() const { return false; }
    // While true the key passes over this screen to whatever is below it.
    virtual bool PassesBackOn() const { return false; }
    // The key calls BackClose instead of tapping BackButton (a screen with no close button, or
    // one whose key must work while that button is disabled).
    virtual bool ClosesOnBack() const { return false; }
    virtual void BackClose() { Close(); }

    bool IsShow() const { return isShow; }
    engine::GameObject* FocusRoot() const override { return isShow ? _node.Get() : nullptr; }
    uint64_t OpenOrder() const override { return _openOrder; }
    ShowType CurrentShowType() const { return _showType; }
    engine::GameObject* ContentNode() const { return _node.Get(); }
    engine::GameObject* MaskNode() const { return _maskNode.Get(); }
    engine::ui::Image* MaskImage() const { return _maskImage.Get(); }
    engine::ui::CanvasGroup* Group() const { return _mCanvasGroup.Get(); }

    // The component of type T on the object, added first when it has none.
    template <class T>
    static T* GetOrAddComponent(engine::GameObject* object) {
        return object ? object->GetOrAddComponent<T>() : nullptr;
    }

protected:
    // Subclasses that override Awake call this first.
    void Awake() override;
    virtual void OnInit();
    // Refreshes the content each time the screen appears.
    virtual void OnOpen() {}
    // The end of closing: hides the mask (when it was shown) and the content.
    virtual void CloseFinish();

    bool isShow = false;

private:
    void KillAnimations();
    std::function<void()> FinishCall();

    engine::Handle<engine::ui::CanvasGroup> _mCanvasGroup;
    engine::Handle<engine::GameObject> _node;
    engine::Handle<engine::GameObject> _maskNode;
    engine::Handle<engine::ui::Image> _maskImage;
    ShowType _showType = ShowType::None;
    bool _showMask = false;
    // The running show/hide animation of the content and of the mask, killed when the screen
    // is opened or closed again so a late finish never hides a screen that was reopened.
    engine::Tween _contentTween;
    engine::Tween _maskTween;
    uint32_t _backEntry = 0;
    uint64_t _openOrder = 0;
    static inline uint64_t _opened = 0;
    bool _hasBackEntry = false;
};

}  // namespace game
