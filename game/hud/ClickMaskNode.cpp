/*
 * Guides the player to one control with a dark scrim that has a hole over it, a finger, a line of
 * text and a callback for the click inside. SetMaskCenter stores the target and callback and
 * places the parts; Update places them again when the target's screen rectangle changes. The
 * scrim's RaycastTarget doubles as the sign that a guide is running: SetMaskCenter sets it, a
 * click on the target or the back key clears it. A pointer-down has to come before the click,
 * which is measured against the stored press position.
 */
#include "game/hud/ClickMaskNode.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenMask.h"
#include "engine/ui/Text.h"
#include "game/log/LogTool.h"
#include "game/style/Style.h"
#include "game/ui/HudWidgets.h"

namespace game {

using engine::ui::Box;
namespace anchor = engine::ui::anchor;

namespace {
constexpr float kFinger = 150;
constexpr float kTextGap = 140;
// PutHole multiplies the hole's size by this: a hole 100 wide becomes 120.
constexpr float kHoleRoom = 1.2f;  // canvas units between the target's edge and the guide text
}  // namespace

// The scrim is built with RaycastTarget off and the finger inactive, so a new mask guides nothing
// until SetMaskCenter. The finger's pivot is the middle of its top edge, which lets SetFingerPos
// use the target's centre as the position without an offset.
ClickMaskNode* ClickMaskNode::Create(engine::GameObject* canvas) {
    const auto& s = style::Style::Sheet();
    const auto& toast = s.Of(style::Panel::Toast);
    // clang-format off
    engine::GameObject* root = engine::ui::Build(canvas, Box("ClickMaskNode").Stretch().Children(
        Box("Node").Stretch().Children(
            Box("clickMask").Stretch().Graphic<engine::ui::ScreenMask>([&s](engine::ui::ScreenMask& m) {
                m.color = s.Tint.GuideScrim; m.RaycastTarget = false; }).Bind(&ClickMaskNode::clickMask),
            Box("guide").Pin(anchor::Center).Size({920, 168}).RoundRect(toast.Fill, s.Radius.Large).NoRaycast().Children(
                hud::FitLabel("guideText", "", s.Fonts.Body, toast.Text).Stretch({toast.Padding + 12, 0}, {-toast.Padding - 12, 0}).Tune<engine::ui::Text>([](engine::ui::Text& t) { t.Wrap = true; }).Bind(&ClickMaskNode::guideText)),
            Box("maskFinger").Size({kFinger, kFinger}).Pivot({0.5f, 1}).Active(false).Bind(&ClickMaskNode::maskFinger).Children(
                hud::IconGlyph("finger", "touch_app", s.Colors.InkOnDark, kFinger).Stretch())))
        .With<ClickMaskNode>());
    // clang-format on
    return root->GetComponent<ClickMaskNode>();
}

void ClickMaskNode::Awake() {
    UINode::Awake();
    mainCanvas = Owner()->GetComponentInParent<engine::ui::Canvas>();
    if (auto* finger = maskFinger.Get()) finger->SetActive(false);
}

// With a null trans the text and callback are still replaced, but the finger, the hole and the
// text box stay where they were.
void ClickMaskNode::SetMaskCenter(engine::ui::RectTransform* trans, bool useRect, const std::string& text,
                                  std::function<void()> callBack, bool forwardLeft) {
    if (auto* mask = clickMask.Get()) mask->RaycastTarget = true;
    _callBack = std::move(callBack);
    _targetRectTransform = trans;
    _useRect = useRect;
    _forwardLeft = forwardLeft;
    // Remembered here so that the next Update finds no change and does not place everything a
    // second time.
    if (trans) _shownRect = trans->ScreenRect();
    SetFingerPos(trans, forwardLeft, false);
    PutHole();
    if (auto* label = guideText.Get()) label->text = text;
    PlaceGuideText();
}

void ClickMaskNode::SetFingerPos(engine::ui::RectTransform* trans, bool forwardLeft, bool /*highLevel*/) {
    engine::GameObject* finger = maskFinger.Get();
    if (!finger || !trans) return;
    auto* parent = finger->Parent() ? finger->Parent()->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!parent) return;
    // The fingertip (the top of the icon) rests on the target's centre.
    const engine::Vec2 local = parent->ScreenToLocal(trans->ScreenCenter());
    finger->SetLocalPosition({local.x, local.y, 0});
    finger->SetLocalScale({forwardLeft ? 1.0f : -1.0f, 1});
    finger->SetActive(true);
}

// The hole over the target with a little room around it, so the target does not touch the dark.
void ClickMaskNode::PutHole() {
    engine::ui::ScreenMask* mask = clickMask.Get();
    engine::ui::RectTransform* target = _targetRectTransform.Get();
    if (!mask || !target) return;
    mask->SetHoleFromRect(*target, _useRect);
    // Enlarges the size just taken from the target, so repeated calls start from the target again
    // and the hole does not keep growing.
    mask->HoleSize = mask->HoleSize * kHoleRoom;
    const float scale = mainCanvas ? mainCanvas->ScaleFactor() : 1.0f;
    // The style's radius is in canvas units and the scale factor turns it into pixels: 24 at a
    // scale of 0.5 gives 12. Without a canvas the scale counts as 1.
    mask->HoleCornerRadius = _useRect ? style::Style::Sheet().Radius.Medium * scale : 0;
}

// Below a target in the upper half of the screen, above one in the lower half.
void ClickMaskNode::PlaceGuideText() {
    engine::ui::RectTransform* target = _targetRectTransform.Get();
    engine::ui::Text* label = guideText.Get();
    if (!target || !label || !label->Owner()->Parent()) return;
    engine::GameObject* box = label->Owner()->Parent();
    auto* parent = box->Parent() ? box->Parent()->GetComponent<engine::ui::RectTransform>() : nullptr;
    auto* boxRect = box->GetComponent<engine::ui::RectTransform>();
    if (!parent || !boxRect) return;
    const engine::Rect r = target->ScreenRect();
    const engine::Vec2 top = parent->ScreenToLocal({r.x + r.w / 2, r.y});
    const engine::Vec2 bottom = parent->ScreenToLocal({r.x + r.w / 2, r.y + r.h});
    const engine::Rect area = parent->ScreenRect();
    // Screen y grows downward while local y grows upward, so the upper half has the smaller values
    // here and "below" is a subtraction further down.
    const bool upper = r.y + r.h / 2 < area.y + area.h / 2;
    // With the built height of 168 this is 84. Below, the box's centre lies 150 + 140 + 84 = 374
    // units under the target's bottom edge; above, 140 + 84 = 224 over its top edge.
    const float half = boxRect->SizeDelta().y / 2;
    // Below, the finger hangs under the target: the text goes under the finger.
    const float y = upper ? bottom.y - kFinger - kTextGap - half : top.y + kTextGap + half;
    box->SetLocalPosition({0, y, 0});
}

void ClickMaskNode::Update() {
    // The target may move (a window resize, a bar sliding in): the hole follows it.
    engine::ui::RectTransform* target = _targetRectTransform.Get();
    engine::ui::ScreenMask* mask = clickMask.Get();
    // A click on the target leaves the target handle set, so it is the cleared RaycastTarget that
    // stops the following.
    if (!IsShow() || !target || !mask || !mask->RaycastTarget) return;
    const engine::Rect r = target->ScreenRect();
    if (r.x == _shownRect.x && r.y == _shownRect.y && r.w == _shownRect.w && r.h == _shownRect.h) return;
    _shownRect = r;
    PutHole();
    SetFingerPos(target, _forwardLeft, false);
    PlaceGuideText();
}

// The callback is dropped without being run, and clearing the target makes PassesBackOn true from
// here on.
void ClickMaskNode::BackClose() {
    if (auto* finger = maskFinger.Get()) finger->SetActive(false);
    if (auto* mask = clickMask.Get()) mask->RaycastTarget = false;
    _callBack = nullptr;
    _targetRectTransform = nullptr;
    Close();
}

bool ClickMaskNode::PassesBackOn() const {
    const engine::ui::RectTransform* target = _targetRectTransform.Get();
    return !target || !target->Owner()->ActiveInHierarchy();
}

void ClickMaskNode::OnPointerDown(engine::ui::PointerEventData& e) {
    _pointerDownPos = e.Position;
}

void ClickMaskNode::OnPointerClick(engine::ui::PointerEventData& e) {
    // A move of (6, 8) is exactly 10 long and still a click; (8, 8) is about 11.3 and counts as a
    // drag.
    if ((e.Position - _pointerDownPos).Length() > DragThreshold) return;
    engine::ui::RectTransform* target = _targetRectTransform.Get();
    // Tested against the target's own rectangle, not the hole: the extra margin does not count,
    // while the corners outside a round hole do.
    if (!target || !target->ScreenRect().Contains(e.Position)) return;
    LogTool::Log("点击在目标区域内！");
    OnTargetClicked();
}

void ClickMaskNode::OnTargetClicked() {
    // Switched off before the callback runs, so that a next step set up inside it can switch them
    // on again.
    if (auto* finger = maskFinger.Get()) finger->SetActive(false);
    if (auto* mask = clickMask.Get()) mask->RaycastTarget = false;
    // Moved out first: the callback may set the mask up again for a next step.
    std::function<void()> callBack = std::move(_callBack);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly, and before
    // the call, or a callback stored by the next step would be lost.
    _callBack = nullptr;
    if (callBack) callBack();
    Close();
}

}  // namespace game
