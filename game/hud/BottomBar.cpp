/*
 * Builds the play screen's bottom bar and runs its props, zoom controls, tip banner and marquee.
 * The main camera's size is the zoom value everything follows: the buttons and the slider write
 * it, and the slider position and button states are then brought in line with it. Start fills the
 * labels and subscribes them to the prop counts in GameData, and OnDestroy takes the subscriptions
 * back. A prop click with an empty count opens the offer for that prop instead of using it. Play
 * code reaches the bar through the registration made in OnEnable.
 */
#include "game/hud/BottomBar.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/screens/ScreenCheck.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Icon.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ads/JsbScriptSDK.h"
#include "game/audio/AudioTools.h"
#include "game/economy/GameData.h"
#include "game/play/ArrowGameManager.h"
#include "game/play/FingerManager.h"
#include "game/play/LineController.h"
#include "game/play/LineGeneratorScene.h"
#include "game/play/PlayScene.h"
#include "game/style/Style.h"
#include "game/text/StringKey.h"
#include "game/ui/HudWidgets.h"
#include "game/ui/LanguageLabel.h"
#include "game/ui/NodeManager.h"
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

// Falls back to a search of the bar's own scene when no board instance is registered yet. The
// result is null when there is no board, so callers have to check it.
LineGeneratorScene* FindBoard(const engine::Component* bar) {
    if (LineGeneratorScene::HasInstance()) return LineGeneratorScene::Instance();
    engine::Scene* scene = bar->OwnerScene();
    return scene && scene->FindObjectOfType<LineGeneratorScene>() ? LineGeneratorScene::Instance() : nullptr;
}

// The level's manager when there is one; the bars never create it (a bar shown alone has none).
// A prop: a card with its icon, its localised name and a count badge ("AD" when empty).
Widget Prop(const char* name, const char* icon, const char* key, engine::Color tint,
            Handle<engine::ui::Text> BottomBar::*count, void (BottomBar::*onClick)(), float x) {
    // The count label starts empty and is bound to the given field of the bar; Start writes the
    // first number into it. The x offset is from the bottom centre: cards 298 wide placed 310
    // apart leave gaps of 12.
    const auto& st = style::Style::Sheet();
    const auto& c = st.Colors;
    // clang-format off
    // The longest names ("Вспомогательные линии") take two lines.
    return Box(name).Pin(anchor::Bottom).At({x, 40}).Size({298, 200}).RoundRect(c.Surface, st.Radius.Large).Button().OnClick(onClick).Children(
        hud::IconGlyph("icon", icon, tint, 96).Pin(anchor::Top).At({0, -16}),
        Box("label").Pin(anchor::Bottom).At({0, 10}).Size({292, 80}).Label(StringKey::GetWord(key), st.Fonts.Caption, c.Ink)
            .Tune<engine::ui::Text>([](engine::ui::Text& t) { t.Wrap = true; t.LineSpacing = 0.9f; }).With<LanguageLabel>([key](LanguageLabel& l) { l.key = key; }),
        // On the card's corner, over its edge.
        Box("badge").Pin(anchor::TopRight).At({10, 10}).Size({84, 60}).RoundRect(c.Accent, 30).NoRaycast().With<engine::screens::MayOverlap>().Children(
            Box("count").Stretch().Label("", st.Fonts.Caption, c.InkOnDark).Tune<engine::ui::Text>([](engine::ui::Text& t) { t.Bold = true; }).Bind(count)));
    // clang-format on
}

// The play column's width in canvas units (the layout's reference width).
constexpr float kColumnWidth = 1080;
// The first level's tip banner stays above the zoom bar and below the head bar (canvas units
// from the bottom and the top).
constexpr float kBannerLowest = 420;
constexpr float kBannerHeadRoom = 360;
// The zoom bar's top edge, canvas units from the bottom.
constexpr float kGroundHeight = 390;

}  // namespace

// Bind ties the boxes to the handles of the BottomBar component that the root receives at the end
// of the tree. The zoom bar stands at 280 and is 110 high, which gives the 390 of kGroundHeight,
// so a change to either has to be carried over to that constant.
BottomBar* BottomBar::Create(GameObject* canvas) {
    const auto& st = style::Style::Sheet();
    const auto& c = st.Colors;
    // clang-format off
    Widget tree = Box("BottomBar").Stretch().Children(
        // The bar's own ground, up to the zoom bar's top: lines leaving the board pass under the
        // bar instead of showing between its buttons.
        Box("ground").Anchors({0, 0}, {1, 0}).Pivot(anchor::Bottom).Tune<engine::ui::RectTransform>([](engine::ui::RectTransform& r) { r.SetSizeDelta({0, kGroundHeight}); }).Image(kPlayBackground).NoRaycast().With<engine::screens::MayOverlap>(),
        // The marquee slides within the play column: a wide window's side bands never show it.
        Box("dmClip").Pin(anchor::Top).At({0, -340}).Size({kColumnWidth, 84}).Clip().NoRaycast().Children(
            Box("dmNode").Pin(anchor::Center).Size({900, 84}).RoundRect(st.Of(style::Panel::Toast).Fill, 42).NoRaycast().Bind(&BottomBar::dmNode).Children(
                Box("dmTxt").Stretch({30, 0}, {-30, 0}).Label("", st.Fonts.Caption, c.InkOnDark).Bind(&BottomBar::dmTxt))),
        Box("node").Stretch().Children(
            Box("guidTipsGroup").Pin(anchor::Bottom).At({0, 560}).Size({860, 100}).RoundRect(st.Of(style::Panel::Toast).Fill, 50).NoRaycast().Active(false).Children(
                Box("guidTips").Stretch({30, 0}, {-30, 0}).Label(StringKey::GetWord("TapArrowToRemove"), st.Fonts.Body, c.InkOnDark).With<LanguageLabel>([](LanguageLabel& l) { l.key = "TapArrowToRemove"; }).Bind(&BottomBar::guidTips)),
            Box("scaleGuideAnim").Pin(anchor::Bottom).At({0, 660}).Size({700, 200}).Active(false).NoRaycast().Bind(&BottomBar::scaleGuideAnim).Children(
                hud::IconGlyph("hand", "touch_app", c.Accent, 140).Pin(anchor::Top),
                Box("text").Pin(anchor::Bottom).Size({700, 60}).Label(StringKey::GetWord("PinchOutToZoom"), st.Fonts.Body, c.Ink).With<LanguageLabel>([](LanguageLabel& l) { l.key = "PinchOutToZoom"; })),
            // The zoom bar.
            Box("sizeBar").Pin(anchor::Bottom).At({0, 280}).Size({900, 110}).RoundRect(c.Surface, 55).Children(
                hud::IconButton("zoomOutBtn", "zoom_out", c.InkMuted, 92).Pin(anchor::Left).At({10, 0}).OnClick(&BottomBar::OnZoomOutClick).Bind(&BottomBar::zoomOutBtn),
                Box("zoomSlider").Stretch({136, 35}, {-136, -35}).RoundRect(c.SurfaceAlt, 20).Slider(MinSize, MaxSize, MaxSize, "Fill", "Handle").Control<engine::ui::Slider>([](engine::ui::Slider& s) {
                        // A smaller camera size is a closer view, so running the slider right to
                        // left puts the closest view at the right end, beside the zoom-in button.
                        s.direction = engine::ui::Slider::Direction::RightToLeft; }).OnValueChanged(&BottomBar::OnZoomSliderChanged).Bind(&BottomBar::zoomSlider).Children(
                    Box("Fill").Stretch().RoundRect(c.Accent, 20).NoRaycast(),
                    Box("Handle").Size({64, 64}).Shape(engine::render::ShapeKind::Circle, c.Surface).NoRaycast().Children(
                        Box("ring").Stretch().Shape(engine::render::ShapeKind::Circle, c.Accent, 8).NoRaycast())),
                hud::IconButton("zoomInBtn", "zoom_in", c.InkMuted, 92).Pin(anchor::Right).At({-10, 0}).OnClick(&BottomBar::OnZoomInClick).Bind(&BottomBar::zoomInBtn)),
            // The props.
            Prop("tipsBtn", "lightbulb", "Hint", c.Star, &BottomBar::tipsPropTxt, &BottomBar::OnTipsClick, -310).Bind(&BottomBar::tipsBtn),
            Prop("eraseBtn", "auto_fix_high", "Eraser", c.Accent, &BottomBar::erasePropTxt, &BottomBar::OnEraseClick, 0).Bind(&BottomBar::eraseBtn),
            Prop("helperLineBtn", "timeline", "HelperLine", c.Success, &BottomBar::helperLinePropTxt, &BottomBar::OnHelperLineClick, 310).Bind(&BottomBar::helperLineBtn),
            Box("eraseImage").Pin(anchor::Bottom).At({0, 150}).Size({120, 120}).Active(false).NoRaycast().Bind(&BottomBar::eraseImage).Children(
                hud::IconGlyph("eraser", "auto_fix_normal", c.Accent, 120))))
        .With<BottomBar>();
    // clang-format on
    GameObject* root = engine::ui::Build(canvas, tree);
    auto* bar = root->GetComponent<BottomBar>();
    // Found by name, so the box in the tree and this lookup must keep the same "node".
    bar->node = root->Find("node");
    // Comes after Build because the buttons have to exist before sounds can be added to them.
    AudioTools::AddClickSounds(root);
    return bar;
}

// Play may call the bar before its first frame (NextLevel right after the scene is built).
void BottomBar::OnEnable() {
    _registered = PlayHud::UseBottom(this);
}

void BottomBar::Start() {
    // This value lasts only when there is no camera or slider; otherwise ChangeBtnState sets the
    // button from the real size further down.
    if (auto* b = zoomOutBtn.Get()) b->Interactable = false;
    if (auto* s = zoomSlider.Get()) {
        s->SetRange(MinSize, MaxSize);
        s->direction = engine::ui::Slider::Direction::RightToLeft;
        // The slider takes over the camera's size here, not the other way round. Setting it
        // without notice keeps the value from coming back through OnZoomSliderChanged.
        if (auto* cam = MainCamera()) s->SetValueWithoutNotify(cam->Size);
    }
    if (auto* e = eraseImage.Get()) {
        // Stored before an erase animation moves the image, since ResetErasePos returns it to this
        // place.
        _eraseInitPos = e->LocalPosition();
        e->SetActive(false);
    }
    if (auto* dm = dmNode.Get()) _rectTransform = dm->GetComponent<engine::ui::RectTransform>();
    if (auto* canvasRect = Owner()->GetComponent<engine::ui::RectTransform>())
        _screenWidth = canvasRect->Size().x;
    GameData& data = GameData::Get();
    auto refresh = [](Handle<engine::ui::Text> label, int count) {
        if (auto* t = label.Get()) t->text = PropText(count);
    };
    refresh(tipsPropTxt, data.HintPropCount.Value());
    refresh(erasePropTxt, data.EraserPropCount.Value());
    refresh(helperLinePropTxt, data.HelperLinePropCount.Value());
    // The callbacks hold handles to the labels rather than the bar, so a count that changes after
    // a label is gone is simply skipped.
    Handle<engine::ui::Text> hint = tipsPropTxt, eraser = erasePropTxt, helper = helperLinePropTxt;
    _hintSub = data.HintPropCount.onValueChanged.Add([hint, refresh](const int32_t& v) { refresh(hint, v); });
    _eraserSub =
        data.EraserPropCount.onValueChanged.Add([eraser, refresh](const int32_t& v) { refresh(eraser, v); });
    _helperSub = data.HelperLinePropCount.onValueChanged.Add(
        [helper, refresh](const int32_t& v) { refresh(helper, v); });
    // While the saved flag is unset, the detected gesture hides the pinch guide. With the flag
    // set, no subscription is made and _gestureSub stays 0.
    if (!data.ScaleSizeGuide.Value()) {
        Handle<BottomBar> self = this;
        _gestureSub = FingerManager::OnLevel5GestureDetected.Add([self] {
            if (BottomBar* bar = self.Get()) bar->HiddenFinger();
        });
    }
    ChangeBtnState();
    // The marquee starts with the bar.
    RefreshDmNode();
    MoveRectTransform();
}

void BottomBar::OnDestroy() {
    _registered.Release();
    _marquee.Kill();
    // Zero means Start never subscribed to the gesture.
    if (_gestureSub) FingerManager::OnLevel5GestureDetected.Remove(_gestureSub);
    // Teardown leaves GameData alone when it is not built, as there is then nothing to unsubscribe
    // from.
    if (GameData::IsBuilt()) {
        GameData& data = GameData::Get();
        data.HintPropCount.onValueChanged.Remove(_hintSub);
        data.EraserPropCount.onValueChanged.Remove(_eraserSub);
        data.HelperLinePropCount.onValueChanged.Remove(_helperSub);
    }
}

std::string BottomBar::PropText(int count) {
    // Negative counts read "AD" as well.
    return count <= 0 ? "AD" : std::to_string(count);
}

engine::render::Camera* BottomBar::MainCamera() const {
    return OwnerScene() ? engine::render::Camera::Main(*OwnerScene()) : nullptr;
}

void BottomBar::SetCameraSize(float size) {
    if (auto* cam = MainCamera()) cam->Size = size;
}

void BottomBar::OpenPropNode(int adSource) {
    // The placement is stored before the node is fetched, so it is already in GameData when the
    // offer opens.
    GameData::Get().AdSource = static_cast<AdSource>(adSource);
    // The cast gives null both for a missing node and for one that is no IPropOffer, and then no
    // offer is made.
    if (auto* offer = dynamic_cast<IPropOffer*>(NodeManager::GetUI("PropNode")))
        offer->Offer(static_cast<AdSource>(adSource));
}

void BottomBar::OnTipsClick() {
    // A tap while a hint is still on screen must not spend another one.
    if (ArrowGameManager::HasInstance() && ArrowGameManager::Instance()->HintShowing()) return;
    GameData& data = GameData::Get();
    if (data.HintPropCount.Value() <= 0) {
        OpenPropNode(static_cast<int>(AdSource::HintProp));
        return;
    }
    // The badge needs no update here: the subscription made in Start rewrites it when the count
    // changes.
    data.HintPropCount = data.HintPropCount.Value() - 1;
    ArrowGameManager* manager = FindManager(this);
    if (!manager) return;
    manager->RecordTipsUsed();
    JsbScriptSDK::BuryingPoint("prop_use", data.PassCount.Value(), "HintProp", "", 0, 3);
    manager->ShowTipsLine();
}

void BottomBar::OnEraseClick() {
    // The count is only checked here, not lowered. The tap hands over to the head bar, which
    // changes the erase state.
    if (GameData::Get().EraserPropCount.Value() > 0) {
        if (IHeadBar* head = PlayHud::Head()) head->ChangeEraseState();
    } else {
        OpenPropNode(static_cast<int>(AdSource::EraserProp));
    }
}

void BottomBar::OnHelperLineClick() {
    LineGeneratorScene* board = FindBoard(this);
    // With the lines already showing, a second tap returns before the count is touched.
    if (board && board->HelperLinesVisible()) return;
    GameData& data = GameData::Get();
    if (data.HelperLinePropCount.Value() <= 0) {
        OpenPropNode(static_cast<int>(AdSource::HelperLineProp));
        return;
    }
    data.HelperLinePropCount = data.HelperLinePropCount.Value() - 1;
    JsbScriptSDK::BuryingPoint("prop_use", data.PassCount.Value(), "HelperLineProp", "", 0, 3);
    if (board) board->SetExitHelperLinesVisible(true);
}

void BottomBar::OnZoomInClick() {
    auto* cam = MainCamera();
    auto* slider = zoomSlider.Get();
    if (FingerManager::IsCameraLocked() || !cam || !slider) return;
    // Zooming in lowers the size and stops at the slider's minimum: 12 becomes 11, and 10.4
    // becomes 10 rather than 9.4. The camera has to be set first because SetSlider and
    // ChangeBtnState both read the size back from it.
    SetCameraSize(std::max(cam->Size - ZoomStep, slider->MinValue()));
    SetSlider();
    ChangeBtnState();
}

void BottomBar::OnZoomOutClick() {
    auto* cam = MainCamera();
    auto* slider = zoomSlider.Get();
    if (FingerManager::IsCameraLocked() || !cam || !slider) return;
    // The same step the other way, held at the slider's maximum: 24.5 becomes 25, not 25.5.
    SetCameraSize(std::min(cam->Size + ZoomStep, slider->MaxValue()));
    SetSlider();
    ChangeBtnState();
}

// The slider already holds the new value when this is called, so only the camera and the buttons
// have to follow.
void BottomBar::OnZoomSliderChanged(float value) {
    if (FingerManager::IsCameraLocked()) return;
    SetCameraSize(value);
    ChangeBtnState();
}

// Both buttons work between the limits. With the range of 10 to 25, zoom-in goes off at 10 and
// zoom-out at 25. Without a camera or slider the buttons keep the state they had.
void BottomBar::ChangeBtnState() {
    auto* cam = MainCamera();
    auto* slider = zoomSlider.Get();
    if (!cam || !slider) return;
    if (auto* b = zoomInBtn.Get()) b->Interactable = cam->Size > slider->MinValue();
    if (auto* b = zoomOutBtn.Get()) b->Interactable = cam->Size < slider->MaxValue();
}

// For size changes made outside the bar. Only the slider uses the argument; the button states come
// from the camera, so the camera must have its new size before this call.
void BottomBar::SyncSlider(float cameraSize) {
    if (auto* s = zoomSlider.Get()) s->SetValueWithoutNotify(cameraSize);
    ChangeBtnState();
}

void BottomBar::SetSlider() {
    auto* cam = MainCamera();
    if (auto* s = zoomSlider.Get(); s && cam) s->SetValueWithoutNotify(cam->Size);
}

// Unlike the zoom buttons and the slider, the reset does not ask whether the camera is locked, so
// it also works during a lock.
void BottomBar::ResetCameraSize() {
    SetCameraSize(MaxSize);
    SetSlider();
    ChangeBtnState();
}

float BottomBar::CurrentMaxSize() const {
    auto* s = zoomSlider.Get();
    return s ? s->MaxValue() : MaxSize;
}

void BottomBar::SetSizeBarState() {
    // The slider's parent is the whole zoom bar with both buttons. This call only shows it; there
    // is no argument to hide it.
    if (auto* s = zoomSlider.Get())
        if (GameObject* parent = s->Owner()->Parent()) parent->SetActive(true);
}

void BottomBar::SetTipsState(bool show) {
    // guidTips is the text inside the banner, so its parent is switched, which takes the
    // background along.
    if (auto* t = guidTips.Get())
        if (GameObject* parent = t->Parent()) parent->SetActive(show);
}

// Places the banner once for each level serial. The serial is noted only after every check has
// passed, so a hidden banner, a paused game or a level without lines is tried again on the next
// frame.
void BottomBar::Update() {
    GameObject* banner = guidTips.Get() ? guidTips->Parent() : nullptr;
    if (!banner || !banner->ActiveInHierarchy() || !ArrowGameManager::HasInstance()) return;
    ArrowGameManager* manager = ArrowGameManager::Instance();
    // Once the level's lines have grown, where they stand.
    if (manager->gamePause || manager->Lines().empty() || _bannerPlacedFor == manager->LevelSerial()) return;
    _bannerPlacedFor = manager->LevelSerial();
    PlaceTipsBanner();
}

// Measures the height range of all lines on screen and moves the banner out of it. The guidTips
// handle is used unchecked, so it must be called as Update does, after the banner has been found.
void BottomBar::PlaceTipsBanner() {
    GameObject* banner = guidTips->Parent();
    auto* rect = banner->GetComponent<engine::ui::RectTransform>();
    auto* canvas = rect ? rect->GetCanvas() : nullptr;
    auto* cam = MainCamera();
    if (!rect || !canvas || !cam || canvas->ScaleFactor() <= 0) return;
    // Screen y grows downwards here, so the top edge is the smallest value and the bottom edge the
    // largest. The start values are reversed on purpose: with no points read, top stays above
    // bottom and the banner is left where it is.
    float top = 1e9f, bottom = -1e9f;
    const ArrowGameManager* manager = ArrowGameManager::Instance();
    for (const auto& [id, cells] : manager->Lines())
        if (const LineController* line = manager->GetLine(id))
            for (const engine::Vec2& p : line->points) {
                // The points are in the line's own space and go through its transform before the
                // camera can map them.
                const float y = cam->WorldToScreen(line->Owner()->TransformPoint(p)).y;
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (top > bottom) return;
    const float s = canvas->ScaleFactor();
    const float height = rect->Size().y, gap = 60;
    // Pixels divided by the scale factor give canvas units, the unit of the banner's position and
    // of the two limits.
    const float screenH = static_cast<float>(cam->PixelHeight()) / s;  // in canvas units
    // Below the lines when it fits above the zoom bar, else above them under the head bar.
    const float below = screenH - bottom / s - gap - height;
    // Both candidates are the banner's lower edge, measured from the bottom. With a screen 1920
    // high, a banner of 100 and lines from 600 down to 1300, below is 1920 - 1300 - 60 - 100 =
    // 460, which passes the limit of 420. With lines down to 1400 it is 360 and fails; above is
    // then 1920 - 600 + 60 = 1380, and its upper edge at 1480 stays within 1920 - 360 = 1560.
    const float above = screenH - top / s + gap;
    // The present height is kept when neither place fits.
    float y = rect->AnchoredPosition().y;
    // The smaller value wins, so a banner already lower than the free space allows is not lifted
    // towards the lines.
    if (below >= kBannerLowest)
        y = std::min(below, y);
    else if (above + height <= screenH - kBannerHeadRoom)
        y = above;
    rect->SetAnchoredPosition({rect->AnchoredPosition().x, y});
}

void BottomBar::ShowScaleGuide() {
    if (auto* g = scaleGuideAnim.Get()) g->SetActive(true);
}

void BottomBar::HiddenFinger() {
    if (auto* g = scaleGuideAnim.Get()) g->SetActive(false);
}

// The position is stored in Start, so this is meaningful only after Start has run.
void BottomBar::ResetErasePos() {
    if (auto* e = eraseImage.Get()) e->SetLocalPosition(_eraseInitPos);
}

void BottomBar::SetBarVisible(bool visible) {
    // Hides the zoom bar, props and tips, which sit under node. The ground and the marquee are its
    // siblings and stay visible.
    if (auto* n = node.Get()) n->SetActive(visible);
}

void BottomBar::MoveRectTransform() {
    auto* rect = _rectTransform.Get();
    if (!rect) return;
    auto& tweens = GetTweens();
    const float width = rect->Size().x;
    const float y = rect->AnchoredPosition().y;
    // On a window wider than the play column the slide is measured by the column, which is also
    // the width of the clip around the banner.
    const float column = std::min(_screenWidth, kColumnWidth);
    // With a column of 1080 and a banner of 900, the start is 540 + 450 = 990, which puts the
    // banner's left edge exactly on the column's right edge. The end is -450 - 1080 = -1530, well
    // past the left edge, so the banner is out of sight at both ends.
    const float startX = column / 2 + width / 2;
    const float endX = -width / 2 - column;
    Handle<engine::ui::RectTransform> h = rect;
    Handle<BottomBar> self = this;
    // Only x moves; y is the height read before the slide. The handle lets a late step pass
    // without effect once the banner is gone.
    auto setX = [h, y](float x) {
        if (auto* r = h.Get()) r->SetAnchoredPosition({x, y});
    };
    setX(startX);
    auto seq = tweens.NewSequence();
    // One pass is 1 to slide in, 3 at rest, 1 to slide out and 15 of waiting, 20 in all. The text
    // changes after the slide out, while the banner is hidden, so the player does not see it
    // switch.
    seq.Append(tweens.FromTo<float>(this, setX, startX, 0, 1.0))
        .AppendInterval(3)
        .Append(tweens.FromTo<float>(this, setX, 0, endX, 1.0))
        .AppendCallback([self] {
            if (BottomBar* bar = self.Get()) bar->RefreshDmNode();
        })
        .AppendInterval(15);
    // The sequence repeats without end, so it is tied to the banner's object, and the copy in
    // _marquee lets OnDestroy stop it.
    seq.SetLoops(-1).SetLink(rect->Owner());
    _marquee = seq;
}

void BottomBar::RefreshDmNode() {
    // The shown entry is kept apart from _index, which moves on at once. A language change between
    // two passes can then rewrite the text on show without skipping an entry.
    _shownIndex = _index;
    RefreshLanguage();
    // After entry 19 the count returns to 0. The 19 is the last index of the 20 Entries and has to
    // change with that array, or the lookup would run past its end or miss entries.
    _index = _index >= 19 ? 0 : _index + 1;
}

// The first pass starts before the profile has set the currency: it is written again then.
void BottomBar::RefreshLanguage() {
    if (auto* t = dmTxt.Get())
        t->text = StringKey::GetWord("DmManagerDes", Entries[static_cast<size_t>(_shownIndex)],
                                     GameData::GetShowMoneyTxt(3000000));
}

}  // namespace game
