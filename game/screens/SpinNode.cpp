/*
 * Runs the prize wheel, from offering a spin to paying it out. OnOpen draws the base reward that
 * the cash slots multiply; a free spin or a watched ad leads to StartSpin, which picks the slot
 * before the wheel moves and promises any cash. The turn is then a show of a result already fixed:
 * FinishSpin, reached by the timer or the back key, pays the slot through GrantPrize, and
 * OnSpinCallBack unlocks the buttons and closes the screen. The _spinning flag keeps a second spin
 * from starting and a prize from being paid twice.
 */
#include "game/screens/SpinNode.h"

#include <algorithm>
#include <string>

#include "engine/core/Random.h"
#include "engine/scene/Scene.h"
#include "engine/screens/ScreenCheck.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Icon.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/JsbScriptSDK.h"
#include "game/audio/AudioTools.h"
#include "game/economy/GameData.h"
#include "game/economy/RewardManager.h"
#include "game/economy/SpinSchedule.h"
#include "game/economy/SpriteManager.h"
#include "game/economy/Wallet.h"
#include "game/log/LogTool.h"
#include "game/play/PlayHud.h"
#include "game/screens/ShowMoneyNode.h"
#include "game/style/Pictures.h"
#include "game/style/Style.h"
#include "game/text/StringKey.h"
#include "game/ui/HudWidgets.h"
#include "game/ui/LanguageLabel.h"
#include "game/ui/NodeManager.h"

namespace game {

using engine::GameObject;
using engine::Handle;
using engine::ui::Box;
using engine::ui::Widget;
namespace anchor = engine::ui::anchor;

namespace {

constexpr float kPanelWidth = 960;
// Turned to any angle and popped to 1.08, its square stays inside a portrait screen.
constexpr float kWheelSize = 700;
constexpr float kWheelTop = 212;  // from the panel's top
constexpr float kButtonWidth = 600;
// 212 + 700 + 56 = 968 from the panel's top; the panel's height is worked out from this as well.
constexpr float kButtonsTop = kWheelTop + kWheelSize + 56;
constexpr float kButtonGap = 28;
constexpr float kBottomPad = 64;

// The prop each odd slot pays.
AdSource PropOfSlot(int slot) {
    // Keep this in step with GrantPrize and CashPrize, which name the same slots: a change here
    // alone would draw one prop and pay another. Slot 5 is handled by the default.
    switch (slot) {
        case 1:
            return AdSource::HintProp;
        case 3:
            return AdSource::EraserProp;
        default:
            return AdSource::HelperLineProp;
    }
}

// A pill button of the sheet: the shadow, then the face that takes the tap.
Widget PillButton(std::string name, style::Button kind, float top, void (SpinNode::*click)(),
                  Handle<engine::ui::Button> SpinNode::*field, std::vector<Widget> content) {
    const auto& b = style::Style::Sheet().Of(kind);
    // The radius is capped at half the height, where the ends are already round: a style radius of
    // 80 on a button 120 high becomes 60.
    const float radius = std::min(b.Radius, b.Height / 2);
    Widget face = std::move(Box("Face")
                                .Stretch()
                                .RoundRect(b.Fill, radius)
                                .Button()
                                .OnClick(click)
                                .Bind(field)
                                .AddChildren(std::move(content)));
    // The name and place belong to this outer box, while the field is bound to the face inside it.
    // Code that wants the whole pill, such as StyleSpinButton, has to go to the face's parent.
    Widget button =
        std::move(Box(std::move(name)).Pin(anchor::Top).At({0, -top}).Size({kButtonWidth, b.Height}));
    // A fully transparent shadow is left out. A visible one is added before the face so that it is
    // drawn beneath it.
    if (b.shadow.color.a > 0) button.Children(hud::Shadow(b.shadow, radius));
    return std::move(button.Children(std::move(face)));
}

// One slot's prize drawn on the wheel: a picture near the rim and the amount or count nearer
// the hub, turned so the slot reads upright when it stops under the pointer.
Widget Slot(int i) {
    const auto& st = style::Style::Sheet();
    // The slot is a small box at the wheel's centre, turned by minus its angle, so that children
    // placed straight above it swing out to their sector. With slots of 60 degrees, slot 2 is
    // drawn at -120 and stands upright once the wheel has turned by +120.
    const float angle = SpinNode::SlotAngle * static_cast<float>(i);
    // Even slots pay cash and odd ones props; OnOpen relies on the same split when it fills in the
    // labels.
    const bool cash = i % 2 == 0;
    // The cash picture follows the country, which may change later: OnOpen sets it again.
    const SpriteManager& sprites = SpriteManager::Instance();
    std::string picture =
        cash ? sprites.moneyAtlas.Path(sprites.MoneyImage(false))
             : sprites.propIconAtlas.Path(sprites.GetPropIconImage(PropOfSlot(i)).value_or(""));
    const float iconSize = cash ? 76 : 92;
    // clang-format off
    return std::move(Box("slot" + std::to_string(i)).Pin(anchor::Center).At({0, 0}).Size({10, 10}).Rotate(-angle).NoRaycast().Children(
        Box("icon").Pin(anchor::Center).At({0, (cash ? 0.62f : 0.65f) * kWheelSize / 2}).Size({iconSize, iconSize}).With<engine::screens::MayOverlap>().Sprite(picture).NoRaycast(),
        hud::FitLabel("text", "", cash ? st.Fonts.Label : st.Fonts.Title, st.Colors.Ink).Pin(anchor::Center).At({0, (cash ? 0.405f : 0.33f) * kWheelSize / 2}).Size({cash ? 190.0f : 140.0f, 64}).Bind(&SpinNode::texts, static_cast<size_t>(i))));
    // clang-format on
}

}  // namespace

SpinNode* SpinNode::Create(GameObject* canvas) {
    const auto& st = style::Style::Sheet();
    const auto& c = st.Colors;
    const auto& dialog = st.Of(style::Panel::Dialog);
    const auto& reward = st.Of(style::Button::Reward);
    const auto& primary = st.Of(style::Button::Primary);
    // Room for both buttons, the same sum StyleSpinButton uses when there is no free spin; it
    // shrinks the panel when the ad button is hidden.
    const float panelHeight = kButtonsTop + 2 * primary.Height + kButtonGap + kBottomPad;
    std::vector<Widget> slots;
    // Added in index order, as each slot binds its label to the entry of texts with its own index,
    // which OnOpen pairs with MultiNum.
    for (int i = 0; i < SlotCount; ++i) slots.push_back(Slot(i));
    // clang-format off
    Widget tree = Box("SpinNode").Stretch().Children(
        Box("Node").Stretch().Children(
            hud::DialogCard("panel", {kPanelWidth, panelHeight}, dialog.shadow).Pin(anchor::Top).At({0, -260}).Bind(&SpinNode::panel).Children(
                Box("title").Pin(anchor::Top).At({0, -52}).Size({640, 96}).Children(
                    hud::WordLabel("label", "PlayAndSpinForRewards", st.Fonts.Title, dialog.Text).Stretch()),
                hud::CloseButton(style::Close::Panel).OnClick(&SpinNode::OnCloseClick).Bind(&SpinNode::closeBtn),
                Box("wheel").Pin(anchor::Top).At({0, -kWheelTop}).Size({kWheelSize, kWheelSize}).NoRaycast().Children(
                    Box("rimShadow").Pin(anchor::Center).At({0, -10}).Size({kWheelSize - 20, kWheelSize - 20}).Shadow(st.RaisedShadow.color, (kWheelSize - 20) / 2, 36),
                    Box("spinObj").Stretch().Sprite(std::string(style::pictures::kWheel)).NoRaycast().Bind(&SpinNode::spinObj).AddChildren(std::move(slots)),
                    Box("selectImage").Pin(anchor::Center).At({0, 0.51f * kWheelSize / 2}).Size({220, 220}).Active(false).NoRaycast().Bind(&SpinNode::selectImage).Graphic<engine::ui::Image>([&st](engine::ui::Image& i) {
                        i.Shape = engine::render::ShapeKind::Circle; i.color = st.Tint.WheelGlow; i.Blur = 40; i.RaycastTarget = false; }),
                    Box("pointer").Pin(anchor::Top).At({0, 60}).Size({124, 124}).With<engine::screens::MayOverlap>().Sprite(std::string(style::pictures::kWheelPointer)).NoRaycast()),
                PillButton("spinBtn", style::Button::Primary, kButtonsTop, &SpinNode::OnSpinBtnClick, &SpinNode::spinBtn, {
                    hud::FitLabel("spinCountTxt", "", primary.FontSize, primary.Label).Stretch({36, 0}, {-36, 0}).Bind(&SpinNode::spinCountTxt),
                    Box("redPoint").Pin(anchor::TopRight).At({-18, 14}).Size({48, 48}).Shape(engine::render::ShapeKind::Circle, c.Surface).NoRaycast().Bind(&SpinNode::redPoint).Children(
                        Box("dot").Stretch({6, 6}, {-6, -6}).Shape(engine::render::ShapeKind::Circle, c.Dot).NoRaycast())}),
                PillButton("adSpinBtn", style::Button::Reward, kButtonsTop + primary.Height + kButtonGap, &SpinNode::OnAdSpinClick, &SpinNode::adSpinBtn, {
                    hud::IconGlyph("icon", "smart_display", reward.Label, 64).Pin(anchor::Left).At({44, 0}),
                    hud::WordLabel("label", "Spin", reward.FontSize, reward.Label).Stretch({120, 0}, {-48, 0})})))
        ).With<SpinNode>();
    // clang-format on
    return engine::ui::Build(canvas, tree)->GetComponent<SpinNode>();
}

// Turns the probabilities into a list in which each slot's index is repeated once per whole
// percent, so that an even draw from it is a weighted one. 0.25 gives 25 entries; 0.004 gives 0.4,
// which the cast cuts to none, so that slot can't be drawn. The list may therefore hold fewer than
// 100 entries.
std::vector<int> SpinNode::BuildCountList(std::span<const float> probabilities) {
    std::vector<int> list;
    list.reserve(100);
    for (size_t i = 0; i < probabilities.size(); ++i) {
        const float product = probabilities[i] * 100.0f;
        const int count = static_cast<int>(product);
        if (count > 0) list.insert(list.end(), static_cast<size_t>(count), static_cast<int>(i));
    }
    return list;
}

void SpinNode::Awake() {
    UINode::Awake();
}

void SpinNode::Start() {
    _countList = BuildCountList(Probabilities);
    UpdateSpinCountTxt();
    UpdateRedPoint();
    // The listener sits in GameData, which can outlive this screen, so it holds a handle and
    // checks it on every call.
    Handle<SpinNode> self = this;
    _spinCountSub = GameData::Get().CurrentSpinCount.onValueChanged.Add([self](const int32_t&) {
        if (SpinNode* node = self.Get()) {
            node->UpdateRedPoint();
            // During a spin the button keeps its text and look; OnSpinCallBack brings them up to
            // date once the wheel is done.
            if (!node->_spinning) node->UpdateSpinCountTxt();
        }
    });
    _subscribed = true;
}

void SpinNode::OnDestroy() {
    // Skipped when Start never subscribed. The IsBuilt check keeps a late teardown from calling
    // Get() on data that is not there.
    if (_subscribed && GameData::IsBuilt())
        GameData::Get().CurrentSpinCount.onValueChanged.Remove(_spinCountSub);
    _subscribed = false;
}

void SpinNode::OnOpen() {
    if (IHeadBar* head = PlayHud::Head()) head->PauseCountdown();
    const GameData& data = GameData::Get();
    // Drawn once per opening and kept: the cash labels below and CashPrize multiply this same
    // value, so the wheel pays what it shows.
    _randomReward = RewardManager::GetReward(data.PassCount.Value(), data.CashCount.Value());
    const SpriteManager& sprites = SpriteManager::Instance();
    const std::string money = sprites.moneyAtlas.Path(sprites.MoneyImage(false));
    for (size_t i = 0; i < texts.size(); ++i) {
        engine::ui::Text* text = texts[i].Get();
        if (!text) continue;
        // The icon is found as the label's sibling inside the slot, under the name that Slot gave
        // it.
        if (i % 2 == 0)
            if (GameObject* icon = text->Owner()->Parent()->Find("icon"))
                if (auto* image = icon->GetComponent<engine::ui::Image>()) image->Sprite = money;
        if (i % 2 == 1)
            text->text = "x" + std::to_string(MultiNum[i]);
        else
            text->text =
                data.MoneyChar + GameData::GetShowMoneyTxt(static_cast<float>(_randomReward * MultiNum[i]));
    }
    if (GameObject* highlight = selectImage.Get()) highlight->SetActive(false);
    // Back to zero, so that slot 0 is under the pointer when the screen opens, wherever the last
    // spin came to rest.
    if (GameObject* wheel = spinObj.Get()) wheel->SetLocalRotationZ(0);
    UpdateSpinCountTxt();
}

engine::ui::Button* SpinNode::BackButton() const {
    return closeBtn.Get();
}

void SpinNode::UpdateSpinCountTxt() {
    const bool available = SpinProgress::IsAvailable();
    if (engine::ui::Text* label = spinCountTxt.Get())
        label->text = available ? StringKey::GetWord("Spin", "", "")
                                : StringKey::GetWord("SpinTips", std::to_string(SpinProgress::Missing()), "");
    StyleSpinButton(available);
}

// Without a free spin the spin button turns into a quiet progress pill and the ad offer
// appears under it; the panel grows to hold it.
void SpinNode::StyleSpinButton(bool available) {
    const auto& st = style::Style::Sheet();
    const auto& look = st.Of(available ? style::Button::Primary : style::Button::Secondary);
    if (engine::ui::Button* button = spinBtn.Get()) {
        // The button component sits on the face, so its own image takes the fill, while the shadow
        // is a sibling found through the parent.
        if (auto* face = button->Owner()->GetComponent<engine::ui::Image>()) face->color = look.Fill;
        if (GameObject* shadow =
                button->Owner()->Parent() ? button->Owner()->Parent()->Find("shadow") : nullptr)
            shadow->SetActive(available);
    }
    if (engine::ui::Text* label = spinCountTxt.Get())
        label->color = available ? look.Label : st.Colors.InkMuted;
    if (engine::ui::Button* ad = adSpinBtn.Get())
        if (GameObject* parent = ad->Owner()->Parent()) parent->SetActive(!available);
    if (GameObject* p = panel.Get())
        if (auto* rect = p->GetComponent<engine::ui::RectTransform>()) {
            const float h = st.Of(style::Button::Primary).Height;
            // For buttons 150 high this gives 968 + 150 + 64 = 1182 with a free spin, and 150 + 28
            // more, 1360, with the ad button under it.
            const float height = kButtonsTop + h + kBottomPad + (available ? 0 : h + kButtonGap);
            rect->SetSizeDelta({rect->SizeDelta().x, height});
        }
}

void SpinNode::UpdateRedPoint() {
    if (GameObject* dot = redPoint.Get()) dot->SetActive(SpinProgress::IsAvailable());
}

void SpinNode::AddSpinCount() {
    SpinProgress::AddSpinCount();
}

// Every entry of the list has the same chance, so a slot's odds are its share of the entries. An
// empty list, as before Start has run, gives slot 0.
int SpinNode::GetRandomIndex() const {
    if (_countList.empty()) return 0;
    const int r = engine::Random::Platform().Range(0, static_cast<int>(_countList.size()));
    return _countList[static_cast<size_t>(r)];
}

void SpinNode::OnSpinBtnClick() {
    AudioTools::PlayClickButtonSound();
    // Checked again at the tap, since the same button stays on screen as a progress pill when
    // there is no free spin.
    if (_spinning || !SpinProgress::IsAvailable()) return;
    StartSpin(false);
}

void SpinNode::OnAdSpinClick() {
    AudioTools::PlayClickButtonSound();
    if (_spinning || SpinProgress::IsAvailable()) return;
    // Stored before the ad is asked for, because ShowVideo is given the ad type but not what the
    // ad is for.
    GameData::Get().AdSource = AdSource::Spin;
    JsbScriptSDK::ShowVideo(AdType::ComparisonAd);
}

void SpinNode::ShowVideoCallBack(bool success) {
    if (!success) {
        UIBase::ShowTips("NoAdTips");
        return;
    }
    // A callback that arrives while the wheel is turning starts nothing, so the running spin keeps
    // its slot and its promise.
    if (!_spinning) StartSpin(true);
}

void SpinNode::OnCloseClick() {
    AudioTools::PlayClickButtonSound();
    OnClickClose();
}

void SpinNode::OnClickClose() {
    // Ends the pause that OnOpen began; both the close button and a finished spin come through
    // here.
    if (IHeadBar* head = PlayHud::Head()) head->ResumeCountdown();
    Close();
}

// The close button is locked along with the two spin buttons, so a tap can't leave the screen
// between the promise and the payout. The back key has its own way out in BackClose.
void SpinNode::SetButtonsEnabled(bool enabled) {
    for (const auto& b : {closeBtn, spinBtn, adSpinBtn})
        if (engine::ui::Button* button = b.Get()) button->Interactable = enabled;
}

void SpinNode::StartSpin(bool paid) {
    AudioTools::PlaySimpleAudioEngine(EngineType::SpinDoing, 2);
    _spinning = true;
    SetButtonsEnabled(false);
    const int index = GetRandomIndex();
    // A cash slot is owed from here, even if the game ends while the wheel turns.
    if (const long long cash = CashPrize(index); cash > 0) Wallet::Promise(cash, SpinReason);
    // Kept in fields because FinishSpin may be called by the back key, which knows neither the
    // slot nor how the spin was started.
    _spinIndex = index;
    _spinPaid = paid;
    GameObject* wheel = spinObj.Get();
    if (!wheel) return;
    // Three turns in all: -180, index x 60 - 2880, then -540 degrees.
    _restAngle = wheel->LocalRotationZ() + static_cast<float>(index) * SlotAngle - 3600;
    auto& tweens = GetTweens();
    _spinSequence.Kill();
    _spinSequence = tweens.NewSequence();
    _spinSequence
        .Append(
            tweens.LocalRotateZ(wheel, -180, 0.6, engine::RotateMode::Relative).SetEase(engine::Ease::InSine))
        .Append(tweens
                    .LocalRotateZ(wheel, static_cast<float>(index) * SlotAngle - 2880, 2.0,
                                  engine::RotateMode::Relative)
                    .SetEase(engine::Ease::Linear))
        .Append(tweens.LocalRotateZ(wheel, -540, 1.5, engine::RotateMode::Relative)
                    .SetEase(engine::Ease::OutSine));
    _spinSequence.SetLink(Owner());
    Handle<SpinNode> self = this;
    // The turns take 0.6 + 2.0 + 1.5 = 4.1 seconds, and the prize follows a second later. That
    // wait is kept in _prizeWait so that FinishSpin can cancel it.
    _spinSequence.OnComplete([self, index] {
        SpinNode* node = self.Get();
        if (!node) return;
        AudioTools::PlaySimpleAudioEngine(EngineType::SpinStop, 1);
        LogTool::Log("旋转完成！" + std::to_string(index));
        node->_prizeWait = node->GetTweens().DelayedCall(
            node, 1.0,
            [self] {
                if (SpinNode* n = self.Get()) n->FinishSpin();
            },
            true);
    });
}

void SpinNode::FinishSpin() {
    // The timer and the back key can both lead here; whichever comes first pays, and the other
    // finds _spinning already cleared.
    if (!_spinning) return;
    _spinSequence.Kill();
    _prizeWait.Kill();
    // Puts the wheel straight on the drawn slot when the back key cut the turn short; after a full
    // turn it is already there.
    if (GameObject* wheel = spinObj.Get()) wheel->SetLocalRotationZ(_restAngle);
    GrantPrize(_spinIndex);
    OnSpinCallBack(_spinPaid);
}

void SpinNode::BackClose() {
    // Back during a spin skips the rest of the turn but still pays the prize, and FinishSpin
    // closes the screen itself, so OnCloseClick is not needed.
    if (_spinning) {
        LogTool::Log("spin stopped by the back key");
        FinishSpin();
        return;
    }
    OnCloseClick();
}

// Gives 0 for prop slots, which is how StartSpin knows there is no cash to promise. The reward is
// widened before the multiplication: 500 with a multiplier of 3 gives 1500.
long long SpinNode::CashPrize(int index) const {
    if (index == 1 || index == 3 || index == 5) return 0;  // a prop, not money
    return static_cast<long long>(_randomReward) * MultiNum[static_cast<size_t>(index)];
}

void SpinNode::GrantPrize(int index) {
    GameData& data = GameData::Get();
    const int multi = MultiNum[static_cast<size_t>(index)];
    switch (index) {
        case 1:
            data.HintPropCount = data.HintPropCount.Value() + multi;
            // Props are added to their own counts and return early, so the wallet and the money
            // screen below are left alone.
            return;
        case 3:
            data.EraserPropCount = data.EraserPropCount.Value() + multi;
            return;
        case 5:
            data.HelperLinePropCount = data.HelperLinePropCount.Value() + multi;
            return;
        default:
            break;
    }
    // Promised when the wheel started; a spin started some other way is paid here all the same.
    long long amount = Wallet::Settle(SpinReason);
    // Zero means no promise was waiting. The amount is then worked out from the slot and credited
    // here; crediting after a settled promise as well would pay twice.
    if (amount == 0) {
        amount = CashPrize(index);
        Wallet::Credit(amount, SpinReason);
    }
    JsbScriptSDK::PostSerVerReward(SpinReason, static_cast<int>(amount), static_cast<float>(multi));
    // The money screen shows the amount and flies its coins; without it the head bar shows it.
    if (ShowMoneyNode::Present(amount)) return;
    if (IHeadBar* head = PlayHud::Head()) {
        head->UpdateMoneyTxt();
        head->ShowAddMoneyAnim(static_cast<int>(amount));
    }
}

void SpinNode::OnSpinCallBack(bool paid) {
    // Cleared before the updates below, since the count listener leaves the button's text alone
    // while a spin is marked as running.
    _spinning = false;
    SetButtonsEnabled(true);
    // A spin bought with an ad leaves the free-spin progress where it was.
    if (!paid) SpinProgress::Advance();
    // Refreshed after the progress has moved on, so that the button and the red dot show whether
    // another free spin is left.
    UpdateSpinCountTxt();
    UpdateRedPoint();
    OnClickClose();
}

}  // namespace game
