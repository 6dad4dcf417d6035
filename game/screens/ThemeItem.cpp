/*
 * Builds one tile of the theme grid and switches its looks: the sample line's tint, the lock
 * overlay and the selection frame. Locked and selected are not stored as fields; they are the
 * active flags of the mask and selectImg objects, which the setters switch and the queries read
 * back. A tap decides nothing here: it hands the colour index to ThemeNode, which later calls
 * Select or UnLockSkin on the tile.
 */
#include "game/screens/ThemeItem.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/screens/ScreenCheck.h"
#include "engine/ui/Icon.h"
#include "engine/ui/Image.h"
#include "game/audio/AudioTools.h"
#include "game/play/ThemeColors.h"
#include "game/screens/ThemeNode.h"
#include "game/style/Style.h"
#include "game/ui/HudWidgets.h"
#include "game/ui/NodeManager.h"

namespace game {

using engine::ui::Box;
using engine::ui::Widget;
namespace anchor = engine::ui::anchor;

namespace {
constexpr float kStroke = 30;  // the sample line's width, as thick as a line on the board
}  // namespace

// The sample's parts are placed from the centre of the upright stroke. The bend, 114 wide at x 42,
// runs from -15 to 99, so its left end is flush with the 30-wide stroke; its y of 65 - 15 = 50
// puts its top edge level with the stroke's top.
Widget ThemeItem::Prefab(int index) {
    const auto& st = style::Style::Sheet();
    const auto& c = st.Colors;
    const auto& reward = st.Of(style::Button::Reward);
    const float r = st.Radius.Medium;
    // The sample: a line bending once, ending in its arrow head, like a line on the board.
    // clang-format off
    return std::move(Box("theme" + std::to_string(index)).RoundRect(c.SurfaceAlt, r).Button().OnClick(&ThemeItem::OnClick).Children(
        Box("arrowImage").Pin(anchor::Center).At({-50, -10}).Size({kStroke, 130}).RoundRect(c.Ink, kStroke / 2).NoRaycast().Bind(&ThemeItem::arrowImage).Children(
            Box("bend").Pin(anchor::Center).At({42, 65 - kStroke / 2}).Size({114, kStroke}).RoundRect(c.Ink, kStroke / 2).NoRaycast(),
            Box("head").Pin(anchor::Center).At({120, 65 - kStroke / 2}).Size({64, 56}).With<engine::screens::MayOverlap>().Rotate(-90).Shape(engine::render::ShapeKind::Triangle, c.Ink).NoRaycast()),
        Box("selectImg").Stretch({-8, -8}, {8, 8}).Active(false).NoRaycast().Bind(&ThemeItem::selectImg).Children(
            Box("frame").Stretch().Graphic<engine::ui::Image>([&c, r](engine::ui::Image& i) {
                // The frame reaches 8 past the tile on each side, so its corner radius grows by 8
                // to stay parallel to the tile's corner.
                i.Shape = engine::render::ShapeKind::RoundedRect; i.CornerRadius = r + 8; i.Outline = 8; i.color = c.Accent; i.RaycastTarget = false; }),
            Box("check").Pin(anchor::TopRight).At({-4, -4}).Size({64, 64}).Shape(engine::render::ShapeKind::Circle, c.Accent).NoRaycast().Children(
                hud::IconGlyph("icon", "check", c.InkOnDark, 44).Pin(anchor::Center).At({0, 0}))),
        Box("mask").Stretch().RoundRect(st.Tint.LockShade, r).NoRaycast().Bind(&ThemeItem::mask).Children(
            hud::IconGlyph("lock", "lock", c.InkOnDark, 84).Pin(anchor::Center).At({0, 22}),
            Box("adBadge").Pin(anchor::Bottom).At({0, 22}).Size({132, 56}).RoundRect(reward.Fill, 28).NoRaycast().Children(
                hud::IconGlyph("icon", "smart_display", reward.Label, 40).Pin(anchor::Center).At({0, 0}))))
        .With<ThemeItem>());
    // clang-format on
}

void ThemeItem::SetData(int colorIndex, bool isUnlock) {
    _colorIndex = colorIndex;
    if (engine::ui::Image* image = arrowImage.Get()) {
        const engine::Color tint = ThemeColors::GetColor(colorIndex);
        image->color = tint;
        // Bend and head are direct children of the stroke, so one level reaches the whole sample.
        for (engine::GameObject* part : image->Owner()->Children())
            if (auto* partImage = part->GetComponent<engine::ui::Image>()) partImage->color = tint;
    }
    if (engine::GameObject* lock = mask.Get()) lock->SetActive(!isUnlock);
}

void ThemeItem::UnLockSkin() {
    if (engine::GameObject* lock = mask.Get()) lock->SetActive(false);
}

void ThemeItem::Select(bool isSelect) {
    if (engine::GameObject* frame = selectImg.Get()) frame->SetActive(isSelect);
}

bool ThemeItem::IsLocked() const {
    const engine::GameObject* lock = mask.Get();
    // A tile whose overlay is gone counts as unlocked.
    return lock && lock->ActiveSelf();
}

bool ThemeItem::IsSelected() const {
    const engine::GameObject* frame = selectImg.Get();
    return frame && frame->ActiveSelf();
}

void ThemeItem::OnClick() {
    AudioTools::PlayClickButtonSound();
    if (ThemeNode* node = NodeManager::GetUI<ThemeNode>()) node->BuySkin(_colorIndex);
}

}  // namespace game
