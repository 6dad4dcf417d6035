/*
 * Builds and drives the bar at the top of the play screen: level, balance, hearts, progress,
 * timer, banners and buttons. Create lays out the tree and binds its parts to the members;
 * OnEnable registers the bar with PlayHud, and Start fills in the first values and subscribes to
 * changes. The game then pushes state through the Update... and Set... methods, while the buttons
 * act on the level's manager or open screens through ScreenQueue. The timer belongs to
 * CountdownManager; the bar keeps its id and pairs it with a pulsing alarm, so both are paused and
 * resumed together. Handles are checked at each use, as a part may be gone.
 */
#include "game/hud/HeadBar.h"

#include <algorithm>
#include <string>

#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/screens/ScreenCheck.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Icon.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/JsbScriptSDK.h"
#include "game/audio/AudioTools.h"
#include "game/economy/GameData.h"
#include "game/economy/SpinSchedule.h"
#include "game/economy/Wallet.h"
#include "game/hud/ClickMaskNode.h"
#include "game/hud/UIPathFollower.h"
#include "game/levels/ChallengeDate.h"
#include "game/levels/LevelManager.h"
#include "game/log/LogTool.h"
#include "game/play/ArrowGameManager.h"
#include "game/style/Pictures.h"
#include "game/style/Style.h"
#include "game/text/StringKey.h"
#include "game/ui/CountdownManager.h"
#include "game/ui/HudWidgets.h"
#include "game/ui/IGrantShow.h"
#include "game/ui/LanguageLabel.h"
#include "game/ui/NodeManager.h"
#include "game/ui/ScreenQueue.h"
#include "game/ui/ScreenRoles.h"
#include "game/ui/UINode.h"

namespace game {

using engine::GameObject;
using engine::Handle;
using engine::ui::Box;
using engine::ui::Widget;
namespace anchor = engine::ui::anchor;
using hud::FindManager;

namespace {

// The level's manager when there is one; the bars never create it (a bar shown alone has none).
LevelClass CurrentDifficulty() {
    // Worked out from the stored pass count and the static challenge state, so a bar without a
    // level manager still gets a difficulty.
    LevelContext context;
    context.PassCount = GameData::Get().PassCount.Value();
    context.IsChallenge = ArrowGameManager::IsChallenge;
    ChallengeSelection::FillContext(context);
    return LevelManager::GetLvDifficult(context.PassCount, context);
}

// A difficulty badge inside the level pill, at its right end; the level text makes room for it.
Widget Badge(const char* name, int level) {
    // The level picks the picture from kDifficultyBadge. A badge is built inactive, and
    // UpdateLevelDiffcultly switches on the one that fits.
    return Box(name)
        .Pin(anchor::Right)
        .At({-16, 0})
        .Size({56, 56})
        .Active(false)
        .NoRaycast()
        .Sprite(std::string(style::pictures::kDifficultyBadge[static_cast<size_t>(level)]));
}

// A heart and the mark that covers it once it is lost.
Widget Heart(int i) {
    // Hearts 0, 1 and 2 sit at 24, 106 and 188, six units apart, and the last ends at 264 inside
    // the 300 wide row. What is bound to bloods is the covering mark, not the heart itself, so an
    // active entry means a lost heart.
    const auto& c = style::Style::Sheet().Colors;
    // clang-format off
    return Box("heart" + std::to_string(i)).Pin(anchor::Left).At({24.0f + static_cast<float>(i) * 82.0f, 0}).Size({76, 76}).Children(
        hud::IconGlyph("full", "favorite", c.Heart, 72).Pin(anchor::Center).At({0, 0}),
        Box("lost").Stretch().Active(false).Bind(&HeadBar::bloods, static_cast<size_t>(i)).Children(
            hud::IconGlyph("lostIcon", "favorite", c.InkFaint, 72).Pin(anchor::Center).At({0, 0})));
    // clang-format on
}

}  // namespace

// Some methods reach a box as the parent of its label: SetTimerVisible hides the parent of
// timeTxt, and UpDateChallengeStatus the parent of levelTxt. A wrapper put around one of those
// labels would be hidden in the box's place. levelGroup and backMianNode share one spot in the top
// row, so just one of them may be active at a time.
HeadBar* HeadBar::Create(GameObject* canvas) {
    const auto& st = style::Style::Sheet();
    const auto& c = st.Colors;
    // Height of the money pill; half of it, 52, is its corner radius, which makes the ends round.
    const float pill = 104;
    // clang-format off
    Widget tree = Box("HeadBar").Stretch().Children(
        Box("warningImage").Stretch().Active(false).Image(st.Tint.DangerWash).NoRaycast().Bind(&HeadBar::warningImage),
        Box("node").Pin(anchor::Top).At({0, -16}).Size({1040, 300}).Bind(&HeadBar::node).Children(
            hud::CardShadow({1040, 300}, st.Radius.Large),
            Box("panel").Stretch().RoundRect(c.Surface, st.Radius.Large).NoRaycast(),
            // Top row: settings, theme, restart | level | money, spin.
            // 144 apart: each takes taps over 144 units without reaching into the next.
            hud::IconButton("settingBtn", "settings", c.InkMuted, 100).Pin(anchor::TopLeft).At({8, -30}).OnClick(&HeadBar::OnSettingClick).Bind(&HeadBar::settingBtn),
            hud::IconButton("themeBtn", "palette", c.Accent, 100).Pin(anchor::TopLeft).At({152, -30}).OnClick(&HeadBar::OnThemeClick).Bind(&HeadBar::themeBtn),
            hud::IconButton("restartBtn", "replay", c.InkMuted, 100).Pin(anchor::TopLeft).At({296, -30}).OnClick(&HeadBar::OnRestartBtnClick).Bind(&HeadBar::restartBtn),
            Box("levelGroup").Pin(anchor::Top).At({-4, -30}).Size({236, 100}).Children(
                Box("levelPill").Stretch().RoundRect(c.SurfaceAlt, 50).NoRaycast(),
                hud::FitLabel("levelTxt", "", st.Fonts.Label, c.Ink).Stretch({20, 0}, {-20, 0}).Bind(&HeadBar::levelTxt),
                Badge("hardImage", 1).Bind(&HeadBar::hardImage),
                Badge("superHardImage", 2).Bind(&HeadBar::superHardImage),
                Badge("nightmareImage", 3).Bind(&HeadBar::nightmareImage)),
            Box("backMianNode").Pin(anchor::Top).At({-4, -30}).Size({236, 100}).RoundRect(c.SurfaceAlt, 50).Button().Active(false).OnClick(&HeadBar::OnBackMainClick).Bind(&HeadBar::backMianNode).Children(
                hud::IconGlyph("home", "home", c.Accent, 64)),
            Box("txBtn").Pin(anchor::TopRight).At({-156, -28}).Size({244, pill}).RoundRect(c.SurfaceAlt, pill / 2).Button().OnClick(&HeadBar::OnTxClick).Bind(&HeadBar::txBtn).Children(
                // The coin carries the balance's own symbol: a dollar glyph beside "¥" misleads.
                Box("coin").Pin(anchor::Left).At({14, 0}).Size({72, 72}).RoundRect(st.Tint.FlyingCoin, 36).NoRaycast().Children(
                    hud::FitLabel("coinChar", "", st.Fonts.Body, c.Ink).Stretch({8, 0}, {-8, 0}).Bind(&HeadBar::coinChar)),
                hud::FitLabel("moneyLabel", "", st.Fonts.Label, c.Ink).Stretch({94, 0}, {-12, 0}).Tune<engine::ui::Text>([](engine::ui::Text& t) { t.HorizontalAlign = engine::render::HAlign::Left; }).Bind(&HeadBar::moneyLabel),
                Box("addLabel").Pin(anchor::Bottom).At({20, -56}).Size({244, 60}).Active(false).Label("", st.Fonts.Body, c.Success).Bind(&HeadBar::addLabel)),
            hud::IconButton("spinBtn", "casino", c.Accent).Pin(anchor::TopRight).At({-24, -24}).OnClick(&HeadBar::OnSpinClick).Bind(&HeadBar::spinBtn).Children(
                Box("redPoint").Pin(anchor::TopRight).At({4, 4}).Size({40, 40}).With<engine::screens::MayOverlap>().Shape(engine::render::ShapeKind::Circle, c.Surface).NoRaycast().Bind(&HeadBar::spinRedPoint).Children(
                    Box("dot").Stretch({5, 5}, {-5, -5}).Shape(engine::render::ShapeKind::Circle, c.Dot).NoRaycast())),
            // Second row: hearts | progress | timer.
            Box("hearts").Pin(anchor::BottomLeft).At({8, 28}).Size({300, 90}).Children(Heart(0), Heart(1), Heart(2)),
            Box("progressTrack").Pin(anchor::Bottom).At({0, 58}).Size({360, 28}).RoundRect(c.SurfaceAlt, 14).NoRaycast().Children(
                Box("prigress").Stretch().RoundRect(c.Success, 14).Tune<engine::ui::Image>([](engine::ui::Image& i) { i.Fill = engine::ui::Image::FillMethod::Horizontal; i.FillAmount = 0; }).Bind(&HeadBar::prigress)),
            Box("timer").Pin(anchor::BottomRight).At({-24, 32}).Size({250, 90}).RoundRect(c.SurfaceAlt, 45).NoRaycast().Children(
                hud::IconGlyph("timerIcon", "timer", c.InkMuted, 60).Pin(anchor::Left).At({16, 0}),
                Box("timeTxt").Stretch({84, 0}, {-12, 0}).Label("00:00", st.Fonts.Label, st.Tint.TimerInk).Bold().Bind(&HeadBar::timeTxt)),
            Box("topTsNode").Pin(anchor::Bottom).At({0, -60}).Size({600, 60}).Active(false).Label("", st.Fonts.Caption, c.InkMuted).Bind(&HeadBar::topTsNode),
            // The eraser-mode banner, under the bar.
            Box("eraseTips").Pin(anchor::Bottom).At({0, -130}).Size({760, 100}).RoundRect(c.Accent, 50).Active(false).Bind(&HeadBar::eraseTips).Children(
                hud::IconGlyph("eraserIcon", "auto_fix_high", c.InkOnDark, 60).Pin(anchor::Left).At({28, 0}),
                Box("eraseText").Stretch({100, 0}, {-110, 0}).Label(StringKey::GetWord("Eraser"), st.Fonts.Label, c.InkOnDark).With<LanguageLabel>([](LanguageLabel& l) { l.key = "Eraser"; }),
                hud::IconButton("eraseCloseBtn", "close", c.Accent, 76).Pin(anchor::Right).At({-14, 0}).OnClick(&HeadBar::ChangeEraseState).Bind(&HeadBar::eraseCloseBtn)),
            // Developer buttons (test mode only) and the interstitial cool-down.
            Box("debug").Pin(anchor::Bottom).At({0, -250}).Size({700, 100}).Active(false).Bind(&HeadBar::debug).Children(
                hud::IconButton("beforeBtn", "arrow_back", c.InkMuted, 90).Pin(anchor::Left).At({0, 0}).OnClick(&HeadBar::OnBeforeClick).Bind(&HeadBar::beforeBtn),
                hud::IconButton("autoMove", "bolt", c.Accent, 90).Pin(anchor::Left).At({110, 0}).OnClick(&HeadBar::OnAutoMoveClick).Bind(&HeadBar::autoMove),
                hud::IconButton("nextBtn", "chevron_right", c.InkMuted, 90).Pin(anchor::Left).At({220, 0}).OnClick(&HeadBar::OnNextClick).Bind(&HeadBar::nextBtn),
                Box("adCd").Pin(anchor::Right).Size({300, 80}).Label("", st.Fonts.Caption, c.InkMuted).Bind(&HeadBar::adCd))),
        Box("guideFinger").Size({140, 140}).Active(false).Bind(&HeadBar::guideFinger).Children(
            hud::IconGlyph("finger", "touch_app", c.Accent, 140)))
        .With<HeadBar>();
    // clang-format on
    GameObject* root = engine::ui::Build(canvas, tree);
    // Has to come after Build, when the buttons exist.
    AudioTools::AddClickSounds(root);
    return root->GetComponent<HeadBar>();
}

void HeadBar::Awake() {
    UIBase::Awake();
}

// Play may call the bar before its first frame (NextLevel right after the scene is built).
void HeadBar::OnEnable() {
    // Kept in a member because the registration lasts until OnDestroy releases it.
    _registered = PlayHud::UseHead(this);
}

void HeadBar::Start() {
    UpdateMoneyTxt();
    if (auto* label = addLabel.Get()) {
        // ShowAddMoneyAnim starts from this position and returns to it, so it is read once, before
        // the label has moved.
        _originalPos = label->Owner()->LocalPosition();
        label->Owner()->SetActive(false);
    }
    if (auto* o = topTsNode.Get()) o->SetActive(false);
    UpDataLevel();
    if (auto* o = eraseTips.Get()) {
        // Erase mode may already be on when the bar starts, so the banner follows the manager;
        // without a manager it stays hidden.
        const ArrowGameManager* manager = FindManager(this);
        o->SetActive(manager && manager->EraseMode());
    }
    if (auto* o = debug.Get()) o->SetActive(GameData::Get().IsTest.Value());
    JsbScriptSDK::InterstitialAdTrigger();
    Handle<HeadBar> self = this;
    // The level shown changes when the next level starts (UpdateLevelDiffcultly), not when a win
    // counts: the ending screens still belong to the level just played.
    _targetCountSub = GameData::Get().TargetCount.onValueChanged.Add([](const int32_t&) {});
    // The subscription below reports changes, so the first state has to be set by hand.
    UpdateSpinRedPoint();
    // The callback holds a handle, so a call that comes after the bar is gone does nothing. The id
    // is kept for OnDestroy.
    _spinCountSub = GameData::Get().CurrentSpinCount.onValueChanged.Add([self](const int32_t&) {
        if (HeadBar* bar = self.Get()) bar->UpdateSpinRedPoint();
    });
}

void HeadBar::Update() {
    // The currency symbol is compared every frame, as nothing here subscribes to its changes.
    // UpdateMoneyTxt stores the symbol it showed, so a change leads to one refresh and not to one
    // per frame.
    if (GameData::Get().MoneyChar != _shownMoneyChar) UpdateMoneyTxt();
}

void HeadBar::OnDestroy() {
    _registered.Release();
    // Asked before Get, since at shutdown the game data may be gone before the bar.
    if (GameData::IsBuilt()) {
        GameData::Get().TargetCount.onValueChanged.Remove(_targetCountSub);
        GameData::Get().CurrentSpinCount.onValueChanged.Remove(_spinCountSub);
    }
}

// Symbol and amount are joined once, and the same text goes to the label and to the SDK, so the
// two cannot differ. Call it after each change of the balance: the bar itself watches just the
// symbol.
void HeadBar::UpdateMoneyTxt() {
    GameData& data = GameData::Get();
    _shownMoneyChar = data.MoneyChar;
    std::string text = data.MoneyChar + GameData::GetShowMoneyTxt(data.CashCount.Value());
    if (auto* label = moneyLabel.Get()) label->text = text;
    if (auto* coin = coinChar.Get()) coin->text = data.MoneyChar;
    JsbScriptSDK::ReportBalanceStr(text);
}

void HeadBar::UpDataLevel() {
    if (auto* label = levelTxt.Get()) label->text = std::to_string(GameData::Get().PassCount.Value());
}

// heart is the number of hearts left. With 2, the marks at index 0 and 1 are off and the one at 2
// is on; with 0, all of them are on. The manager gets the number too, so this call changes the
// level's state as well as the picture.
void HeadBar::UpdateHeart(int heart) {
    if (ArrowGameManager* manager = FindManager(this)) manager->SetHeart(heart);
    for (size_t i = 0; i < bloods.size(); ++i)
        if (auto* mark = bloods[i].Get()) mark->SetActive(static_cast<int>(i) >= heart);
}

void HeadBar::UpdateProgress(float progrss) {
    // A share of the track's width: 0 is empty, as built, and 1 is full.
    if (auto* image = prigress.Get()) image->FillAmount = progrss;
}

// Each badge is set on or off in every call, so the one of the level before goes away and a normal
// level shows none.
void HeadBar::UpdateLevelDiffcultly() {
    UpDataLevel();
    LevelClass d = CurrentDifficulty();
    if (auto* o = hardImage.Get()) o->SetActive(d == LevelClass::Hard);
    if (auto* o = superHardImage.Get()) o->SetActive(d == LevelClass::SuperHard);
    if (auto* o = nightmareImage.Get()) o->SetActive(d == LevelClass::Nightmare);
    // A badge is 56 wide and sits 16 from the right end, so it takes up 72 units. Ending the text
    // 80 units in leaves a gap of 8; without a badge the margin is the same 20 as on the left.
    if (auto* label = levelTxt.Get())
        if (auto* rect = label->Owner()->GetComponent<engine::ui::RectTransform>())
            rect->Stretch({20, 0}, {d == LevelClass::Normal ? -20.0f : -80.0f, 0});
}

// In a challenge the level pill gives way to the home button in the same place; otherwise the
// other way round.
void HeadBar::UpDateChallengeStatus() {
    if (auto* label = levelTxt.Get())
        if (GameObject* parent = label->Owner()->Parent()) parent->SetActive(!ArrowGameManager::IsChallenge);
    if (auto* back = backMianNode.Get()) back->Owner()->SetActive(ArrowGameManager::IsChallenge);
}

// Hides the panel with its rows and banners. The warning wash and the guide finger lie outside
// this box and keep their own state.
void HeadBar::SetBarVisibel(bool isVisibel) {
    if (auto* o = node.Get()) o->SetActive(isVisibel);
}

// Hides the whole pill with its icon. The countdown is not touched and keeps its state.
void HeadBar::SetTimerVisible(bool visible) {
    if (auto* label = timeTxt.Get())
        if (GameObject* parent = label->Owner()->Parent()) parent->SetActive(visible);
}

void HeadBar::OnTxClick() {
    // Nothing to withdraw to on a desktop: a player's tap, not a fault.
    engine::log::Info("点击提现按钮");
}

// Also run by the guide: GuideSpin passes it on as the action for a click inside the hole.
void HeadBar::OnSpinClick() {
    ScreenQueue::Open("SpinNode", ShowType::Pop, true);
}

void HeadBar::UpdateSpinRedPoint() {
    if (GameObject* dot = spinRedPoint.Get()) dot->SetActive(SpinProgress::IsAvailable());
}

// The spin guide appears outside challenges, at pass count 2 exactly, and until it has been shown.
// The flag is set after GuideSpin succeeds, so if the mask or the button is not there, a later
// call can try again.
void HeadBar::ShowLevelGuide() {
    GameData& data = GameData::Get();
    if (ArrowGameManager::IsChallenge || data.PassCount.Value() != 2 || data.GuideSpinShown.Value()) return;
    if (GuideSpin()) data.GuideSpinShown = true;
}

void HeadBar::OnThemeClick() {
    ScreenQueue::Open("ThemeNode", ShowType::Pop, true);
}

void HeadBar::OnSettingClick() {
    ScreenQueue::Open("SettingNode", ShowType::Pop, true);
}

engine::ui::Text* HeadBar::AdCountdownLabel() const {
    return adCd.Get();
}

void HeadBar::OnBackMainClick() {
    // The home screen is always present, not a pop-up: it opens itself.
    if (auto* main = dynamic_cast<IHomeScreen*>(NodeManager::GetUI("MainNode"))) main->Open();
}

// Ignored while the game is paused. The pass count is left alone, unlike in OnNextClick, so
// NextLevel runs with the same number again.
void HeadBar::OnRestartBtnClick() {
    ArrowGameManager* manager = FindManager(this);
    if (!manager) return;
    if (!manager->gamePause) manager->NextLevel();
}

void HeadBar::OnAutoMoveClick() {
    if (ArrowGameManager* manager = FindManager(this)) manager->AutoMoveAllLine();
}

// Locks the button for 1.5 seconds so that quick taps do not start one level after another. The
// button is held by handle and the call is linked to the bar's object, as either may go before the
// time is up.
void HeadBar::StartDebugCooldown(Handle<engine::ui::Button> button) {
    if (auto* b = button.Get()) b->Interactable = false;
    GetTweens()
        .DelayedCall(this, 1.5,
                     [button] {
                         if (auto* b = button.Get()) b->Interactable = true;
                     })
        .SetLink(Owner());
}

void HeadBar::OnNextClick() {
    StartDebugCooldown(nextBtn);
    // The count moves before NextLevel is called, so the level starts with the new number.
    GameData::Get().PassCount = GameData::NextPassCount(GameData::Get().PassCount.Value());
    if (ArrowGameManager* manager = FindManager(this)) manager->NextLevel();
}

void HeadBar::OnBeforeClick() {
    // Stops at 1: from 5 it goes to 4, from 1 it stays at 1.
    GameData::Get().PassCount = std::max(GameData::Get().PassCount.Value() - 1, 1);
    if (ArrowGameManager* manager = FindManager(this)) manager->NextLevel();
    StartDebugCooldown(beforeBtn);
}

void HeadBar::ChangeEraseState() {
    ArrowGameManager* manager = FindManager(this);
    if (manager) manager->SetEraseMode(!manager->EraseMode());
    // Read back from the manager after the switch, so the banner shows the mode that is really on.
    // The banner's close button calls this same method, which switches the mode off while it is
    // showing.
    if (auto* o = eraseTips.Get()) o->SetActive(manager && manager->EraseMode());
}

// The time grows with the level: twice as many lines give twice the seconds. The lines have to be
// in the manager before this is called, as the count is read once, here; without a manager it is
// 0.
void HeadBar::StartTime() {
    CountdownManager* countdowns = CountdownManager::Instance();
    if (!countdowns) return;
    // The countdown before this one is stopped first, or two would run for the same label.
    countdowns->StopCountdown(_timeId, false);
    ArrowGameManager* manager = FindManager(this);
    int lines = manager ? manager->AllLineCount() : 0;
    Handle<HeadBar> self = this;
    // The id is what pausing, resuming and RemainingTime work with later. Both callbacks go
    // through a handle, since the countdown is run by CountdownManager and can outlive the bar.
    _timeId = countdowns->StartCountdown(
        static_cast<float>(lines * ArrowGameManager::PER_LINE_TIME), 1,
        [self](int s) {
            if (HeadBar* bar = self.Get()) bar->OnSeccondUpdate(s);
        },
        [self] {
            if (HeadBar* bar = self.Get()) bar->TimeUp();
        },
        nullptr, timeTxt.Get());
}

void HeadBar::OnSeccondUpdate(int reminingTime) {
    // Asked again on each report at or below WarningTime; PlayTimeAnim ignores the repeats.
    if (reminingTime <= WarningTime) PlayTimeAnim();
}

// One pulse lasts a second: half a second growing to 1.2 and turning to the alarm colour, half a
// second back. It repeats until killed. The check for an active sequence keeps a second one from
// working on the same scale and colour.
void HeadBar::PlayTimeAnim() {
    engine::ui::Text* label = timeTxt.Get();
    if (!label || _timeAnimSequence.IsActive()) return;
    auto& tweens = GetTweens();
    GameObject* o = label->Owner();
    auto seq = tweens.NewSequence();
    seq.Append(tweens.Scale(o, 1.2f, 0.5))
        .Join(engine::ColorTo(tweens, static_cast<engine::ui::Graphic*>(label),
                              style::Style::Sheet().Tint.TimerAlarm, 0.5))
        .Append(tweens.Scale(o, 1.0f, 0.5))
        .Join(engine::ColorTo(tweens, static_cast<engine::ui::Graphic*>(label),
                              style::Style::Sheet().Tint.TimerInk, 0.5));
    seq.SetLoops(-1).SetLink(o);
    _timeAnimSequence = seq;
}

// Ends the alarm and holds the countdown. Killing the sequence leaves the label wherever the pulse
// was, perhaps at 1.1 and half coloured, so scale and colour are put back by hand.
void HeadBar::StopTimeAnim() {
    if (CountdownManager* countdowns = CountdownManager::Instance()) countdowns->PauseCountdown(_timeId);
    _timeAnimSequence.Kill();
    if (auto* label = timeTxt.Get()) {
        label->Owner()->SetLocalScale({1, 1});
        label->color = style::Style::Sheet().Tint.TimerInk;
    }
}

// The pulse is paused, not killed, so ResumeCountdown goes on from the same point.
void HeadBar::PauseCountdown() {
    _timeAnimSequence.Pause();
    if (CountdownManager* countdowns = CountdownManager::Instance()) countdowns->PauseCountdown(_timeId);
}

void HeadBar::ResumeCountdown() {
    // An ad on the way out of a won level ends with a resume, but that level's time is over.
    if (ArrowGameManager* manager = ArrowGameManager::Instance(); manager && manager->LevelWon()) return;
    _timeAnimSequence.Play();
    if (CountdownManager* countdowns = CountdownManager::Instance()) countdowns->ResumeCountdown(_timeId);
}

// Without a countdown manager the answer is -1, which a caller can tell apart from a time that has
// run down to 0.
float HeadBar::RemainingTime() const {
    CountdownManager* countdowns = CountdownManager::Instance();
    return countdowns ? countdowns->GetRemainingTime(_timeId) : -1.0f;
}

void HeadBar::TimeUp() {
    ScreenQueue::Open("TimeUpNode", ShowType::Pop, true);
    // The pulse has no end of its own, so it has to be stopped here or it would go on behind the
    // pop-up.
    StopTimeAnim();
}

// The red wash fades in and out, a quarter of a second each way, until the closing fade. That fade
// starts 0.2 seconds early so that the whole effect fits the duration: for 2 seconds it breathes
// until 1.8 and is gone at 2. A duration under 0.2 starts the closing fade without delay.
void HeadBar::PlayWarningBreathingAnimation(float duration) {
    engine::ui::Image* image = warningImage.Get();
    if (!image) return;
    auto& tweens = GetTweens();
    // A fade from an earlier call would write the same alpha, so it goes first.
    _warningTweener.Kill();
    image->Owner()->SetActive(true);
    image->color.a = 0;
    _warningTweener = engine::FadeTo(tweens, static_cast<engine::ui::Graphic*>(image), 1, 0.25)
                          .SetEase(engine::Ease::InOutSine)
                          .SetLoops(-1, engine::LoopType::Yoyo);
    Handle<HeadBar> self = this;
    Handle<engine::ui::Image> img = image;
    tweens
        .DelayedCall(this, std::max(duration - 0.2f, 0.0f),
                     [self, img] {
                         HeadBar* bar = self.Get();
                         engine::ui::Image* i = img.Get();
                         if (!bar || !i) return;
                         // The breathing loop never completes, so it is killed before the fade to
                         // 0; both would otherwise set the alpha.
                         bar->_warningTweener.Kill();
                         bar->_warningTweener =
                             engine::FadeTo(bar->GetTweens(), static_cast<engine::ui::Graphic*>(i), 0, 0.2)
                                 .OnComplete([img] {
                                     if (auto* im = img.Get()) im->Owner()->SetActive(false);
                                 });
                     })
        .SetLink(Owner());
}

// Shows the gain under the balance, lets it rise 10 units in 0.6 seconds and hides it again. It
// changes neither the balance nor its text, so a caller such as FlyMoneyBar calls UpdateMoneyTxt
// as well.
void HeadBar::ShowAddMoneyAnim(int count) {
    engine::ui::Text* label = addLabel.Get();
    if (!label) return;
    GameObject* o = label->Owner();
    GameData& data = GameData::Get();
    label->text = "+" + data.MoneyChar + GameData::GetShowMoneyTxt(static_cast<float>(count));
    o->SetActive(true);
    // Set at each start, since an animation cut short would have left the label part of the way
    // up.
    o->SetLocalPosition(_originalPos);
    engine::Vec3 up = _originalPos;
    up.y += 10;
    Handle<GameObject> h = o;
    engine::Vec3 back = _originalPos;
    GetTweens().MoveLocal(o, up, 0.6).OnComplete([h, back] {
        if (GameObject* g = h.Get()) {
            g->SetActive(false);
            g->SetLocalPosition(back);
        }
    });
}

// Takes a world position and goes through the screen to the parent's local space; no position
// hides the finger. Without a camera or a parent rectangle the finger stays as it was.
void HeadBar::SetFingerPos(std::optional<engine::Vec3> pos) {
    GameObject* finger = guideFinger.Get();
    if (!finger) return;
    if (!pos) {
        finger->SetActive(false);
        return;
    }
    auto* cam = engine::render::Camera::Main(*OwnerScene());
    auto* parentRect =
        finger->Parent() ? finger->Parent()->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!cam || !parentRect) return;
    engine::Vec2 screen = cam->WorldToScreen({pos->x, pos->y});
    engine::Vec2 local = parentRect->ScreenToLocal(screen);
    finger->SetLocalPosition({local.x, local.y, 0});
    finger->SetActive(true);
}

// The way back from SetFingerPos: the balance label's centre on the screen becomes a world
// position at z 0, for things that fly in the world. Empty when the label, its rectangle or the
// camera is missing, so a caller has to check.
std::optional<engine::Vec3> HeadBar::MoneyTarget() const {
    auto* label = moneyLabel.Get();
    auto* cam = OwnerScene() ? engine::render::Camera::Main(*OwnerScene()) : nullptr;
    if (!label || !cam || !label->Rect()) return std::nullopt;
    engine::Vec2 world = cam->ScreenToWorld(label->Rect()->ScreenCenter());
    return engine::Vec3{world.x, world.y, 0};
}

// The result tells ShowLevelGuide whether the guide came up.
bool HeadBar::GuideSpin() {
    auto* mask = NodeManager::GetUI<ClickMaskNode>();
    engine::ui::Button* spin = spinBtn.Get();
    if (!mask || !spin) return false;
    // Opened before the target is set, as the mask follows its target just while it is shown.
    mask->Open(ShowType::Fade, false);
    Handle<HeadBar> self = this;
    mask->SetMaskCenter(
        // The first spin is free now: the guide says what the button does, not how spins are earned.
        spin->Owner()->GetComponent<engine::ui::RectTransform>(), false,
        StringKey::GetWord("PlayAndSpinForRewards"),
        [self] {
            if (HeadBar* bar = self.Get()) bar->OnSpinClick();
        },
        false);
    return true;
}

// Handles the end of a reward video. A failure shows a tip, whatever the source; success leads to
// a payment here for the online reward alone.
void HeadBar::ShowVideoCallBack(bool success) {
    const bool online = GameData::Get().AdSource == AdSource::OnlineRewaard;
    if (!success) {
        // The video was not completed, so the waiting online reward is dropped and not settled.
        if (online) Wallet::Drop(UIPathFollower::OnlineReason);
        UIBase::ShowTips("NoAdTips");
        return;
    }
    if (online) {
        // Settled before the panel opens, because the panel shows the amount that was really paid.
        // If that panel is not there, the payment still stands.
        const long long paid = Wallet::Settle(UIPathFollower::OnlineReason);
        JsbScriptSDK::PostSerVerReward(UIPathFollower::OnlineReason, 0, 1.5f);
        // Over a backdrop: the panel stands in front of the board while it shows.
        if (auto* show = dynamic_cast<IGrantShow*>(NodeManager::GetUI("ShowMoneyNode")))
            show->ShowGrant(paid, true);
    }
}

}  // namespace game
