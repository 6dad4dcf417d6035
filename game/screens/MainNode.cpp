/*
 * Builds the home screen, starts the SDK and switches between three tab pages. Awake starts the
 * SDK, whose answer, good or bad, leads to GameData::SetData; Start then opens the screen, leaves
 * it waiting for that data, or closes it. Open passes the remembered tab to SelectButton, which
 * refreshes the page, slides the marker and sets the shared ArrowGameManager::IsChallenge. The
 * start button asks the game manager for the next level and then closes the home. Opening and
 * closing toggle the child called node, while the root with this component is left alone.
 */
#include "game/screens/MainNode.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Timers.h"
#include "engine/scene/Scene.h"
#include "engine/screens/ScreenCheck.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Builder.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Icon.h"
#include "game/ads/JsbScriptSDK.h"
#include "game/audio/AudioTools.h"
#include "game/economy/GameData.h"
#include "game/levels/LevelManager.h"
#include "game/log/LogTool.h"
#include "game/play/ArrowGameManager.h"
#include "game/screens/ChallengePage.h"
#include "game/screens/SettingPage.h"
#include "game/sdk/core/VynSDK.h"
#include "game/style/Pictures.h"
#include "game/style/Style.h"
#include "game/text/StringKey.h"
#include "game/ui/HudWidgets.h"
#include "game/ui/LanguageLabel.h"
#include "game/ui/NodeManager.h"
#include "game/ui/UINode.h"

namespace game {

using engine::GameObject;
using engine::ui::Box;
using engine::ui::Widget;
namespace anchor = engine::ui::anchor;

namespace {

// Three tabs of 360 fill the 1080 wide bar.
constexpr float kTabWidth = 360;
constexpr float kTabBarHeight = 230;
constexpr float kHeaderHeight = 170;

// The icon's name, tint and size are captured by value, so its setup doesn't depend on the
// caller's arguments still existing.
Widget Glyph(std::string name, std::string icon, engine::Color tint, float size) {
    return Box(std::move(name))
        .Size({size, size})
        .NoRaycast()
        .Graphic<engine::ui::Icon>([icon, tint, size](engine::ui::Icon& i) {
            i.Name = icon;
            i.color = tint;
            i.Size = size;
        });
}

// Tabs are laid out around the middle one: index 0, 1 and 2 give x = -360, 0 and 360. The clear
// image gives the button an area to tap without drawing anything.
Widget TabButton(int index, std::string icon, std::string key, void (MainNode::*onTap)()) {
    const auto& st = style::Style::Sheet();
    const auto& c = st.Colors;
    const bool challenge = index == MainNode::ChallengeTab;
    // The challenge label is set by the lock state, not by the language.
    std::string languageKey = challenge ? "" : key;
    // clang-format off
    Widget glyph = Glyph("icon", std::move(icon), c.Ink, 84).Pin(anchor::Top).At({0, -22});
    Widget label = hud::FitLabel("label", StringKey::GetWord(key), st.Fonts.Caption, c.Ink).Pin(anchor::Bottom).At({0, 18}).Size({kTabWidth - 40, 60})
        .With<LanguageLabel>([languageKey](LanguageLabel& l) { l.key = languageKey; });
    // RefreshCalendarLockStatus hides this icon and rewrites this label, so the challenge tab
    // alone needs them bound.
    if (challenge) {
        glyph.Bind(&MainNode::challengeIcon);
        label.Bind(&MainNode::challengeTxt);
    }
    return Box("tab" + std::to_string(index)).Pin(anchor::Center).At({static_cast<float>(index - 1) * kTabWidth, 0}).Size({kTabWidth - 20, kTabBarHeight - 40})
        .Image(engine::Color::Clear()).Button().OnClick(onTap).Bind(&MainNode::buttons, static_cast<size_t>(index)).Children(std::move(glyph), std::move(label));
    // clang-format on
}

// "Level 20" in the player's language.
std::string LevelText(int level) {
    // One string with its number: a language may put the number first or inside its brackets.
    return StringKey::GetWord("LevelNumber", std::to_string(level));
}

}  // namespace

// The frame rate is the class's one changeable static. The chosen tab lives in the instance and
// starts at HomeTab, so a new MainNode needs no reset for it.
void MainNode::ResetStatics() {
    _targetFrameRate = 0;
}

// Builds the tree first, then fills the challenge and settings pages, because both need the bound
// nodePage objects as parents. The home page is part of the tree itself.
MainNode* MainNode::Create(GameObject* canvas, bool openOnStart) {
    const auto& st = style::Style::Sheet();
    const auto& c = st.Colors;
    const auto& start = st.Of(style::Button::Primary);
    // clang-format off
    Widget tree = Box("MainNode").Stretch().Children(
        Box("node").Stretch().Image(c.Background).Bind(&MainNode::node).Children(
            // Pages fill the space between the header and the tab bar.
            Box("pages").Stretch({0, kTabBarHeight}, {0, -kHeaderHeight}).Children(
                Box("challengePage").Stretch().Bind(&MainNode::nodePage, ChallengeTab),
                Box("homePage").Stretch().Bind(&MainNode::nodePage, HomeTab).Children(
                    Box("card").Pin(anchor::Center).At({0, 190}).Size({900, 780}).RoundRect(c.Surface, st.Radius.Large).NoRaycast().Children(
                        Box("board").Pin(anchor::Top).At({0, -70}).Size({400, 400}).RoundRect(c.SurfaceAlt, st.Radius.Large).NoRaycast().Children(
                            Glyph("arrows", "north_east", c.Accent, 260).Pin(anchor::Center).At({0, 0})),
                        hud::FitLabel("levelTxt", "", st.Fonts.Display, c.Ink).Pin(anchor::Bottom).At({0, 110}).Size({820, 150}).Bind(&MainNode::levelTxt),
                        // The difficulty sits on the card's lower edge, like a ribbon.
                        Box("hard").Pin(anchor::Bottom).At({0, -50}).Size({440, 100}).RoundRect(c.Danger, 50).Active(false).Bind(&MainNode::hardBadge).Children(
                            Box("badge").Pin(anchor::Left).At({16, 0}).Size({76, 76}).NoRaycast().Sprite(std::string(style::pictures::kDifficultyBadge[1])).Bind(&MainNode::hardBadgeImage),
                            hud::FitLabel("hardTxt", "", st.Fonts.Label, c.InkOnDark).Stretch({100, 0}, {-30, 0}).Bind(&MainNode::hardTxt))),
                    Box("startGameBtn").Pin(anchor::Bottom).At({0, 130}).Size({720, 200}).RoundRect(start.Fill, 100).Button().OnClick(&MainNode::StartBtnClick).Bind(&MainNode::startGameBtn).Children(
                        Glyph("play", "play_arrow", start.Label, 170).Pin(anchor::Center).At({0, 0}),
                        Box("gift").Pin(anchor::TopRight).At({10, 30}).Size({110, 110}).RoundRect(c.Reward, 55).Active(false).NoRaycast().Children(
                            Glyph("giftIcon", "card_giftcard", c.InkOnDark, 70).Pin(anchor::Center).At({0, 0})))),
                Box("settingPage").Stretch().Bind(&MainNode::nodePage, SettingTab)),
            // Header: the game's name.
            Box("header").Pin(anchor::Top).Size({1080, kHeaderHeight}).Anchors({0, 1}, {1, 1}).Children(
                hud::FitLabel("title", "Clearway", st.Fonts.Title, c.Ink).Pin(anchor::Center).At({0, -10}).Size({900, 110})),
            // Tab bar with the sliding marker behind the tabs.
            Box("tabBar").Pin(anchor::Bottom).Size({1080, kTabBarHeight}).Anchors({0, 0}, {1, 0}).Image(c.Surface).Children(
                Box("selectImage").Pin(anchor::Center).At({0, 0}).Size({kTabWidth - 40, kTabBarHeight - 50}).RoundRect(c.SurfaceAlt, st.Radius.Large).NoRaycast().Bind(&MainNode::selectImage),
                TabButton(0, "calendar_month", "Challenge", &MainNode::OnChallengeTab).Children(
                    Glyph("lockImag", "lock", c.InkMuted, 84).Pin(anchor::Top).At({0, -22}).Bind(&MainNode::lockImag),
                    Box("redPoint").Pin(anchor::Top).At({50, -16}).Size({30, 30}).With<engine::screens::MayOverlap>().Shape(engine::render::ShapeKind::Circle, c.Dot).NoRaycast().Active(false).Bind(&MainNode::redPoint)),
                TabButton(1, "home", "Home", &MainNode::OnHomeTab),
                TabButton(2, "settings", "Setting", &MainNode::OnSettingTab))))
        .With<MainNode>([openOnStart](MainNode& m) { m.openOnStart = openOnStart; });
    // clang-format on
    GameObject* root = engine::ui::Build(canvas, tree);
    auto* main = root->GetComponent<MainNode>();
    // A day's challenge starts over the calendar: the home screen makes way for it.
    engine::Handle<MainNode> self(main);
    // Index 0 is ChallengeTab and 2, below, is SettingTab. The callback holds a handle, so it does
    // nothing if the home screen is gone by then.
    BuildChallengePage(main->nodePage[0].Get())->CloseHome = [self] {
        if (MainNode* m = self.Get()) m->Close();
    };
    SettingPage::Create(main->nodePage[2].Get());
    return main;
}

// The SDK callbacks may come after this screen is destroyed, so the success path reaches it
// through a handle. A failure needs no instance: it just marks the data as set through GameData,
// starts no music and leaves the target frame rate at 0.
void MainNode::Awake() {
    UIBase::Awake();
    TarvoSDK::VynSDKConfig config;
    config.IsMock = GameData::Get().IsTest;
    engine::Handle<MainNode> self(this);
    TarvoSDK::VynSDK::Init(
        config,
        [self] {
            // Init needs the screen, but the log line and the event go out even when it is gone.
            if (MainNode* m = self.Get()) m->Init();
            LogTool::Log("SDK初始化成功");
            JsbScriptSDK::BuryingPoint("game_home", 0, "", "", 0, 3);
        },
        [](int code, const std::string& message) {
            engine::log::Error("SDK初始化失败: " + std::to_string(code) + " - " + message);
            // No profile will come: the saved settings stand, and what waits for them goes on.
            GameData::SetData();
        });
}

// SetData comes first because the music switch read below belongs to the same GameData. The track
// is loaded whether or not it is played now.
void MainNode::Init() {
    GameData::SetData();
    AudioTools::LoadBackgroundMusic();
    _targetFrameRate = 60;
    if (GameData::Get().GameBgOn) AudioTools::PlayBackgroundMusic();
}

void MainNode::Start() {
    // Kept as a fallback for MoveMarker, which prefers the tab's live position.
    for (int i = 0; i < TabCount; ++i)
        if (auto* b = buttons[static_cast<size_t>(i)].Get())
            if (auto* rect = b->Owner()->GetComponent<engine::ui::RectTransform>())
                _buttonRects[static_cast<size_t>(i)] = rect->AnchoredPosition();
    // With no pop-up open the back key comes here; from here it leaves the game.
    if (auto* events = GetEvents()) {
        engine::Handle<MainNode> self(this);
        // The return value says whether the key was used: false when the home is already open, so
        // the key can go on to leave the game, and true when it brought the home back.
        events->Back().SetHome([self] {
            MainNode* m = self.Get();
            if (!m || m->IsOpen()) return false;
            m->Open();
            return true;
        });
    }
    if (openOnStart && !GameData::DataSet()) {
        // Its texts wait for the profile's language; the loading screen stays over it till then.
        _openWhenDataSet = true;
        // Hidden by hand and not through Close, so no screen_close event is sent for a screen that
        // hasn't been shown.
        if (GameObject* n = node.Get()) n->SetActive(false);
    } else if (openOnStart) {
        Open();
    } else {
        Close();
    }
}

// Tests the whole parent chain, so the start button counts only while the home is open on its home
// tab. On the other tabs its page is inactive and the result is null.
engine::ui::Selectable* MainNode::MainAction() const {
    engine::ui::Button* start = startGameBtn.Get();
    return start && start->Owner()->ActiveInHierarchy() ? start : nullptr;
}

// Reads the flag of node, not of the root, because node is what Open and Close switch.
bool MainNode::IsOpen() const {
    const GameObject* n = node.Get();
    return n && n->ActiveSelf();
}

// Shows the home and returns to the tab last chosen. It can run while already waiting for the
// profile, so it clears that wait first; otherwise RefreshLanguage would open the screen a second
// time.
void MainNode::Open() {
    _openWhenDataSet = false;
    if (GameObject* n = node.Get()) n->SetActive(true);
    // The home can open before any game exists, so the manager is asked for only when there is one
    // to stop.
    if (ArrowGameManager::HasInstance()) ArrowGameManager::Instance()->StopGame();
    RefreshRedDot();
    WatchRedDot();
    // Also sets IsChallenge again for the home and challenge tabs. On the first open
    // _selectedIndex is -1, so the marker and pages are set up as well; reopening on the same tab
    // just refreshes its content.
    SelectButton(_pageIndex);
    RefreshCalendarLockStatus();
    NodeManager::ScreenEvent("screen_open", ScreenName());
}

// The profile arrives after the home screen was built: its texts follow the language it names.
void MainNode::RefreshLanguage() {
    // Open refreshes the texts itself, hence the early return.
    if (_openWhenDataSet && GameData::DataSet()) {
        _openWhenDataSet = false;
        Open();
        return;
    }
    RefreshHomeNode();
    RefreshCalendarLockStatus();
}

void MainNode::RefreshRedDot() {
    // The dot means a day to play: a locked tab has none.
    const bool open = GameData::Get().PassCount >= TargetLv;
    // At level 19 there is no dot, whatever the calendar says; from level 20 it shows until
    // today's challenge is passed.
    if (GameObject* dot = redPoint.Get()) dot->SetActive(open && !ChallengePage::CheTodayIsPass());
}

// Runs as a chain of single timers, each setting the next while the home is open. The pending one
// is cancelled first, so closing and reopening within one interval doesn't leave two chains
// running.
void MainNode::WatchRedDot() {
    if (_redDotTimer) GetTimers().Cancel(_redDotTimer);
    engine::Handle<MainNode> self = this;
    _redDotTimer = GetTimers().After(
        this, ChallengePage::TodayCheckInterval,
        [self] {
            MainNode* m = self.Get();
            if (!m) return;
            // This timer has fired, so its id is cleared before WatchRedDot could try to cancel
            // it.
            m->_redDotTimer = 0;
            // A closed home ends the chain; Open starts a new one.
            if (!m->IsOpen()) return;
            m->RefreshRedDot();
            m->WatchRedDot();
        },
        true);
}

// Leaves the red dot timer alone, as that stops itself at its next firing. The event is sent on
// each call, including the one Start makes when openOnStart is false.
void MainNode::Close() {
    if (GameObject* n = node.Get()) n->SetActive(false);
    NodeManager::ScreenEvent("screen_close", ScreenName());
}

// The lock is checked here and not in SelectButton, so code that calls SelectButton directly can
// reach the challenge page below level 20. A tap on the locked tab shows the tip and changes
// neither the page nor the marker.
void MainNode::TapTab(int index) {
    AudioTools::PlayClickButtonSound();
    // The locked challenge tab says when it opens.
    if (index == ChallengeTab && GameData::Get().PassCount < TargetLv) {
        ShowTips("LockedChallengeTips");
        return;
    }
    SelectButton(index);
}

// Works in two parts: the page's content is refreshed on each valid call, then the marker and
// pages move only if the tab differs from the one showing. _pageIndex is the tab to return to;
// _selectedIndex is the one on display, -1 before the first choice.
void MainNode::SelectButton(int index) {
    if (index < 0 || index >= TabCount) return;
    _pageIndex = index;
    // Settings leave IsChallenge as the previous tab set it.
    if (index == SettingTab) {
        if (auto* page = NodeManager::GetUI<SettingPage>()) page->Open();
    } else if (index == HomeTab) {
        ArrowGameManager::IsChallenge = false;
        RefreshHomeNode();
    } else {
        ArrowGameManager::IsChallenge = true;
        if (auto* page = NodeManager::GetUI<ChallengePage>()) page->RefreshPassState();
    }
    // Comes after the refresh, so choosing the current tab again still updates its data without
    // replaying the slide.
    if (index == _selectedIndex) return;
    _selectedIndex = index;
    MoveMarker(index);
    for (int i = 0; i < TabCount; ++i)
        if (GameObject* page = nodePage[static_cast<size_t>(i)].Get()) page->SetActive(i == index);
}

void MainNode::MoveMarker(int index) {
    engine::ui::RectTransform* marker = selectImage.Get();
    if (!marker) return;
    GameObject* object = marker->Owner();
    auto& tweens = GetTweens();
    // Ends a slide still under way, which would otherwise pull the marker towards the old tab. A
    // stretch cut short does no harm, since the new sequence ends at scale 1.
    tweens.KillAll(object);
    // Read from the tab itself: a tab may be chosen before the scene starts.
    float x = _buttonRects[static_cast<size_t>(index)].x;
    if (auto* b = buttons[static_cast<size_t>(index)].Get())
        if (auto* rect = b->Owner()->GetComponent<engine::ui::RectTransform>())
            x = rect->AnchoredPosition().x;
    // The slide takes 0.3 s; meanwhile the marker widens to 1.3 in the first 0.1 s and returns to
    // 1 in the last, so both finish together.
    auto seq = tweens.NewSequence();
    seq.Insert(0, engine::AnchorPosXTo(tweens, marker, x, 0.3).SetEase(engine::Ease::InOutQuad));
    seq.Insert(0, engine::ScaleXTo(tweens, object, 1.3f, 0.1).SetEase(engine::Ease::OutQuad));
    seq.Insert(0.2, engine::ScaleXTo(tweens, object, 1.0f, 0.1).SetEase(engine::Ease::OutBack));
    seq.SetLink(object);
}

void MainNode::RefreshHomeNode() {
    GameData& data = GameData::Get();
    const int level = data.PassCount;
    if (auto* t = levelTxt.Get()) t->text = LevelText(level);
    // IsChallenge is fixed to false here, so the badge describes the main level whatever
    // ArrowGameManager::IsChallenge says.
    LevelContext context;
    context.PassCount = level;
    context.IsChallenge = false;
    const LevelClass difficulty = LevelManager::GetLvDifficult(level, context);
    const bool hard = difficulty != LevelClass::Normal;
    if (GameObject* badge = hardBadge.Get()) badge->SetActive(hard);
    // A normal level skips this, so the hidden badge keeps its old text and picture. The class
    // name serves as the text key and the enum value as the picture index: a new LevelClass needs
    // an entry in both.
    if (hard) {
        if (auto* t = hardTxt.Get()) t->text = StringKey::GetWord(LevelClassName(difficulty));
        if (auto* image = hardBadgeImage.Get())
            image->Sprite = std::string(style::pictures::kDifficultyBadge[static_cast<size_t>(difficulty)]);
    }
    // The gift has no bound field and is found by its box name. It stays on the button until
    // GetFreeMoney is set.
    if (auto* b = startGameBtn.Get())
        if (GameObject* gift = b->Owner()->Find("gift")) gift->SetActive(!data.GetFreeMoney);
}

// The lock and the calendar icon share one spot on the tab, so exactly one of them is switched on.
// While locked, the label names the opening level, 20, in muted ink.
void MainNode::RefreshCalendarLockStatus() {
    const auto& c = style::Style::Sheet().Colors;
    const bool open = GameData::Get().PassCount >= TargetLv;
    if (GameObject* lock = lockImag.Get()) lock->SetActive(!open);
    if (GameObject* icon = challengeIcon.Get()) icon->SetActive(open);
    if (auto* t = challengeTxt.Get()) {
        t->text = open ? StringKey::GetWord("Challenge") : LevelText(TargetLv);
        t->color = open ? c.Ink : c.InkMuted;
    }
}

void MainNode::StartBtnClick() {
    AudioTools::PlayClickButtonSound();
    GameData& data = GameData::Get();
    // The cast gives null when no such node is found or it isn't a UINode; the guide is then
    // skipped. In either case the level starts below without waiting for it.
    if (!data.GetFreeMoney)
        if (auto* guide = dynamic_cast<UINode*>(NodeManager::GetUI("WithDrawGuideNode")))
            guide->Open(ShowType::Pop, true);
    // The button sits on the home page, and choosing that page has set IsChallenge to false.
    ArrowGameManager::Instance()->NextLevel();
    JsbScriptSDK::BuryingPoint("enter_level", data.PassCount, "main", "", 0, 4);
    Close();
}

}  // namespace game
