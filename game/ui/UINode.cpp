/*
 * Shows and hides a pop-up's content child together with its animation, its dimming mask and its
 * entry on the back-key route. Open and Close both stop the running animations before starting
 * their own, and Close replays the show type and mask setting stored by the last Open. Close
 * clears isShow and removes the back entry without waiting for the animation, while the content
 * stays active until CloseFinish, which runs at once or when the animation completes.
 */
#include "game/ui/UINode.h"

#include <typeindex>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/AudioTools.h"
#include "game/ui/NodeManager.h"

namespace game {

using engine::GameObject;

void UINode::Awake() {
    // Comes first because it sets the screen name that OnInit puts in its error message.
    UIBase::Awake();
    OnInit();
}

void UINode::OnInit() {
    GameObject* self = Owner();
    _mCanvasGroup = GetOrAddComponent<engine::ui::CanvasGroup>(self);

    GameObject* mask = OwnerScene()->Create("maskNode", self);
    // First among its siblings, so the mask is drawn behind the content.
    mask->SetAsFirstSibling();
    mask->SetLocalPosition({0, 0, 0});
    mask->AddComponent<engine::ui::RectTransform>()->Stretch();
    auto* image = mask->AddComponent<engine::ui::Image>();
    image->color = engine::Color::Black();
    mask->SetActive(false);
    _maskNode = mask;
    _maskImage = image;

    _node = self->Find("Node");
    if (_node)
        _node->SetActive(false);
    else
        engine::log::Error(ScreenName() + ": no child named \"Node\"; the screen cannot show");

    GetOrAddComponent<engine::ui::RectTransform>(self)->Stretch();
    NodeManager::RegisterUI(typeid(*this), this);
}

std::function<void()> UINode::FinishCall() {
    // The handle turns the callback into a no-op when the screen is destroyed before its animation
    // ends.
    return [self = engine::Handle<UINode>(this)] {
        if (UINode* node = self.Get()) node->CloseFinish();
    };
}

void UINode::KillAnimations() {
    _contentTween.Kill();
    _maskTween.Kill();
}

void UINode::Open(ShowType showType, bool showMask) {
    isShow = true;
    _showType = showType;
    _showMask = showMask;
    GameObject* node = _node.Get();
    auto& tweens = GetTweens();
    KillAnimations();
    if (node) {
        node->SetActive(true);
        // Also stops tweens that other code started on the content object, which KillAnimations
        // does not hold.
        tweens.KillAll(node);
        switch (showType) {
            case ShowType::Fade:
                node->SetLocalScale({1, 1});
                if (auto* group = _mCanvasGroup.Get()) {
                    group->Alpha = 0;
                    _contentTween = engine::FadeTo(tweens, group, 1, ShowTime);
                }
                break;
            case ShowType::Pop: {
                AudioTools::PlaySimpleAudioEngine(EngineType::OpenUI, 1);
                // From 0.7 the content overshoots to 1.08 in 0.2 s and settles at 1.0 in 0.1 s:
                // 0.3 s in all, as long as the mask's fade.
                node->SetLocalScale({0.7f, 0.7f});
                auto seq = tweens.NewSequence();
                seq.Append(tweens.Scale(node, 1.08f, 0.2)).Append(tweens.Scale(node, 1.0f, 0.1));
                seq.SetLink(node);
                _contentTween = seq;
                break;
            }
            case ShowType::None:
                break;
        }
    }
    if (showMask) {
        if (auto* image = _maskImage.Get()) {
            tweens.KillAll(image);
            // From clear when it was hidden (it is built opaque); from where it is when reopened
            // while fading out.
            if (auto* mask = _maskNode.Get(); mask && !mask->ActiveSelf()) {
                image->color.a = 0;
                mask->SetActive(true);
            }
            _maskTween = engine::FadeTo(tweens, image, MaskAlpha, 0.3);
        }
    }
    // Undoes the disabling that Close did.
    if (node) engine::ui::SetButtonsInteractable(node, true);
    // RefusesBack outranks ClosesOnBack, which outranks BackButton. They are asked here, once for
    // each Open, so an answer that changes later has no effect on the entry until the screen is
    // opened again.
    if (auto* events = GetEvents()) {
        auto& back = events->Back();
        // A second Open without a Close in between still holds its earlier entry; removing it
        // keeps one entry per screen.
        if (_hasBackEntry) back.Remove(_backEntry);
        // A screen without a close button still takes the key, so it cannot reach what lies below.
        // The key goes to the topmost pop-up showing, whatever order they were opened in.
        if (!RefusesBack() && ClosesOnBack()) {
            engine::ui::BackRoute::Entry entry;
            entry.Owner = this;
            entry.Shown = node;
            entry.Close = [self = engine::Handle<UINode>(this)] {
                if (UINode* screen = self.Get()) screen->BackClose();
            };
            _backEntry = back.Push(std::move(entry));
        } else if (!RefusesBack() && BackButton()) {
            _backEntry = back.PushButton(BackButton(), this, node);
        } else {
            _backEntry = back.PushRefusal(this, node);
        }
        // Asked through a callback, so unlike the choice above this answer may change while the
        // screen is open.
        back.SetPassesOn(_backEntry, [self = engine::Handle<UINode>(this)] {
            const UINode* screen = self.Get();
            return screen && screen->PassesBackOn();
        });
        _hasBackEntry = true;
    }
    // The counter is shared by all pop-ups, so the latest one opened has the highest number; 0 is
    // left for a screen not opened yet.
    _openOrder = ++_opened;
    NodeManager::ScreenEvent("screen_open", ScreenName());
    // Comes last, so an override finds the flags, the back entry and the open order already set.
    OnOpen();
}

void UINode::Close() {
    GameObject* node = _node.Get();
    auto& tweens = GetTweens();
    // Stops the content's buttons from being pressed during the closing animation.
    if (node) engine::ui::SetButtonsInteractable(node, false);
    KillAnimations();
    switch (_showType) {
        case ShowType::Fade:
            if (auto* group = _mCanvasGroup.Get()) {
                _contentTween = engine::FadeTo(tweens, group, 0, HiddenTime).OnComplete(FinishCall());
            } else {
                CloseFinish();
            }
            break;
        case ShowType::Pop:
            AudioTools::PlaySimpleAudioEngine(EngineType::CloseUI, 1);
            if (node) {
                auto seq = tweens.NewSequence();
                // The opening run backwards, again 0.2 + 0.1 = 0.3 s, so the mask's fade below has
                // the same length when CloseFinish hides both.
                seq.Append(tweens.Scale(node, 1.08f, 0.2)).Append(tweens.Scale(node, 0.7f, 0.1));
                seq.SetLink(node);
                seq.OnComplete(FinishCall());
                _contentTween = seq;
            } else {
                CloseFinish();
            }
            break;
        case ShowType::None:
            // Here CloseFinish runs while isShow is still true; after an animation it runs once
            // isShow is false. An override must work with both.
            CloseFinish();
            break;
    }
    if (_showMask)
        if (auto* image = _maskImage.Get()) _maskTween = engine::FadeTo(tweens, image, 0, 0.3);
    if (_hasBackEntry) {
        if (auto* events = GetEvents()) events->Back().Remove(_backEntry);
        _hasBackEntry = false;
    }
    isShow = false;
    NodeManager::ScreenEvent("screen_close", ScreenName());
}

void UINode::CloseFinish() {
    if (_showMask)
        if (auto* mask = _maskNode.Get()) mask->SetActive(false);
    if (auto* node = _node.Get()) node->SetActive(false);
}

}  // namespace game
