/*
 * Builds the theme screen and carries a tap through to the stored choice. A tile calls BuySkin: an
 * unlocked colour goes straight to ChangeSkin, which updates the frames, the game data and the
 * board together. A locked one is remembered in _skinIndex while an ad is asked for, and
 * ShowVideoCallBack unlocks it on success. Unlocking does not select, so the colour takes another
 * tap. OnOpen pauses the level's countdown and CloseUI resumes it.
 */
#include "game/screens/ThemeNode.h"

#include <string>

#include "engine/scene/Scene.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroups.h"
#include "engine/ui/Text.h"
#include "game/ads/JsbScriptSDK.h"
#include "game/audio/AudioTools.h"
#include "game/economy/GameData.h"
#include "game/log/LogTool.h"
#include "game/play/ArrowGameManager.h"
#include "game/play/PlayHud.h"
#include "game/screens/ThemeItem.h"
#include "game/style/Style.h"
#include "game/text/StringKey.h"
#include "game/ui/HudWidgets.h"
#include "game/ui/LanguageLabel.h"

namespace game {

using engine::GameObject;
using engine::ui::Box;
using engine::ui::Widget;
namespace anchor = engine::ui::anchor;

namespace {
constexpr int kColumns = 3;
constexpr float kCell = 264;
constexpr float kGap = 36;
constexpr float kGridTop = 200;
constexpr float kPanelWidth = 960;
}  // namespace

ThemeNode* ThemeNode::Create(GameObject* canvas) {
    const auto& st = style::Style::Sheet();
    const auto& c = st.Colors;
    const auto& dialog = st.Of(style::Panel::Dialog);
    // Rounds up so that a part-filled last row still gets its height: 12 tiles give (12 + 2) / 3 =
    // 4 rows, a grid of 864 by 1164 and a panel 1436 high.
    const int rows = (ThemeColors::Count + kColumns - 1) / kColumns;
    const float gridWidth = kColumns * kCell + (kColumns - 1) * kGap;
    const float gridHeight = rows * kCell + (rows - 1) * kGap;
    const float panelHeight = kGridTop + gridHeight + 72;
    std::vector<Widget> tiles;
    for (int i = 0; i < ThemeColors::Count; ++i) tiles.push_back(ThemeItem::Prefab(i));
    // clang-format off
    Widget tree = Box("ThemeNode").Stretch().Children(
        Box("Node").Stretch().Children(
            hud::DialogCard("panel", {kPanelWidth, panelHeight}, dialog.shadow).Pin(anchor::Center).At({0, 0}).Children(
                hud::IconGlyph("icon", "palette", c.Accent, 76).Pin(anchor::TopLeft).At({56, -50}),
                hud::WordLabel("title", "Themes", st.Fonts.Title, dialog.Text).Pin(anchor::Top).At({0, -56}).Size({560, 96}),
                hud::CloseButton(style::Close::Panel).OnClick(&ThemeNode::OnCloseClick).Bind(&ThemeNode::closeBtn),
                Box("content").Pin(anchor::Top).At({0, -kGridTop}).Size({gridWidth, gridHeight}).Bind(&ThemeNode::content).Early<engine::ui::GridLayoutGroup>([](engine::ui::GridLayoutGroup& g) {
                    g.CellSize = {kCell, kCell}; g.Spacing = {kGap, kGap}; g.Columns = kColumns; }).AddChildren(std::move(tiles))))
        ).With<ThemeNode>();
    // clang-format on
    GameObject* root = engine::ui::Build(canvas, tree);
    auto* node = root->GetComponent<ThemeNode>();
    node->_themeItems.clear();
    // The tiles were added in colour order, so a tile's place in this list is its colour index;
    // Item, Start and ChangeSkin rely on that.
    if (GameObject* grid = node->content.Get())
        for (GameObject* tile : grid->Children())
            node->_themeItems.push_back(tile->GetComponent<ThemeItem>());
    return node;
}

void ThemeNode::Start() {
    const GameData& data = GameData::Get();
    // Tints and locks come first, then ChangeSkin sets the frames and writes the index back, which
    // also stores a corrected one.
    for (int i = 0; i < ItemCount(); ++i)
        if (ThemeItem* item = Item(i)) item->SetData(i, data.SkinList.Contains(i));
    int selected = data.SkinIndex.Value();
    // A damaged store must not leave the board without a colour anyone can select.
    if (selected < 0 || selected >= ThemeColors::Count) {
        LogTool::LogWarning("SkinIndex " + std::to_string(selected) + " out of range; using 0");
        selected = 0;
    }
    ChangeSkin(selected);
}

void ThemeNode::OnOpen() {
    if (IHeadBar* head = PlayHud::Head()) head->PauseCountdown();
}

engine::ui::Button* ThemeNode::BackButton() const {
    return closeBtn.Get();
}

ThemeItem* ThemeNode::Item(int index) const {
    if (index < 0 || index >= ItemCount()) return nullptr;
    return _themeItems[static_cast<size_t>(index)].Get();
}

// Expects a valid colour index: it is stored and passed to GetColor as it comes. Without a running
// game only the tiles and the stored index change.
void ThemeNode::ChangeSkin(int skinIndex) {
    for (int i = 0; i < ItemCount(); ++i)
        if (ThemeItem* item = Item(i)) item->Select(i == skinIndex);
    GameData::Get().SkinIndex = skinIndex;
    if (ArrowGameManager::HasInstance()) ArrowGameManager::Instance()->ChangeArrowColor(GetColor(skinIndex));
}

void ThemeNode::BuySkin(int skinIndex) {
    if (GameData::Get().SkinList.Contains(skinIndex)) {
        ChangeSkin(skinIndex);
        return;
    }
    // The ad's answer carries only success or failure, so the colour it was for has to be kept
    // here.
    _skinIndex = skinIndex;
    GameData::Get().AdSource = AdSource::BuySkin;
    JsbScriptSDK::ShowVideo(AdType::ComparisonAd);
}

void ThemeNode::ShowVideoCallBack(bool success) {
    if (success)
        AddNewSkin(_skinIndex);
    else
        UIBase::ShowTips("NoAdTips");
}

void ThemeNode::AddNewSkin(int index) {
    auto& unlocked = GameData::Get().SkinList;
    // Keeps an index from entering the list twice.
    if (!unlocked.Contains(index)) unlocked.Add(index);
    if (ThemeItem* item = Item(index)) item->UnLockSkin();
}

void ThemeNode::OnCloseClick() {
    AudioTools::PlayClickButtonSound();
    CloseUI();
}

// The counterpart of OnOpen: leaving by another way would have to resume the countdown itself.
void ThemeNode::CloseUI() {
    Close();
    if (IHeadBar* head = PlayHud::Head()) head->ResumeCountdown();
}

}  // namespace game
