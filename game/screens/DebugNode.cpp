/*
 * Builds and runs a developer card that edits the shared GameData in place, jumps to a typed level
 * and can open a console. Create lays out the widget tree and ties its widgets and events to the
 * node's fields and methods. OnOpen then fits the card and calls Refresh. The country and switch
 * handlers write GameData first and call Refresh afterwards, so what the card shows is read back
 * from the data. The console row depends on an opener being registered through SetConsoleOpener
 * before the page opens.
 */
#include "game/screens/DebugNode.h"

#include <charconv>

#include "engine/ui/Builder.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/JsbScriptSDK.h"
#include "game/audio/AudioTools.h"
#include "game/economy/GameData.h"
#include "game/log/LogTool.h"
#include "game/play/ArrowGameManager.h"
#include "game/screens/MainNode.h"
#include "game/screens/ScreenParts.h"
#include "game/screens/SettingPage.h"
#include "game/style/Style.h"
#include "game/ui/HudWidgets.h"
#include "game/ui/NodeManager.h"

namespace game {

using engine::ui::Box;
using engine::ui::Widget;
namespace anchor = engine::ui::anchor;

namespace {
#ifdef CLEARWAY_TEST_BUILD
// Only the starting value comes from the build flag; SetTestBuild can change it at run time, so it
// can't be const.
bool testBuild = true;
#else
bool testBuild = false;
#endif

// Rows a finger apart: a switch's hit area stays in its row.
constexpr float kRowH = 132;
// Narrower than the 980 card, which leaves 60 units free on each side of a centred row.
constexpr float kWidth = 860;

// The caller stretches the result and must leave room on the right for the row's control, as
// Switch does with 200 units for a switch 150 wide set 24 in.
Widget Caption(std::string name, std::string text) {
    const auto& st = style::Style::Sheet();
    return hud::FitLabel(std::move(name), std::move(text), st.Fonts.Body, st.Colors.Ink, false)
        .Tune<engine::ui::Text>(
            [](engine::ui::Text& t) { t.HorizontalAlign = engine::render::HAlign::Left; });
}

// Rows count down from the country row, which is row 0, in steps of kRowH + 12 = 144: row 1 sits
// at -364 and row 5 at -940. The switch is built in its off look, with the knob left of centre,
// and Refresh brings it in line with the data through the bound field.
Widget Switch(const char* name, int row, const char* text, void (DebugNode::*on)(bool),
              engine::Handle<engine::ui::Toggle> DebugNode::*field) {
    const auto& st = style::Style::Sheet();
    const auto& c = st.Colors;
    // clang-format off
    return Box(name).Pin(anchor::Top).At({0, -220 - row * (kRowH + 12)}).Size({kWidth, kRowH}).RoundRect(c.SurfaceAlt, st.Radius.Medium).NoRaycast().Children(
        Caption("label", text).Stretch({36, 0}, {-200, 0}),
        Box("switch").Pin(anchor::Right).At({-24, 0}).Size({150, 84}).RoundRect(c.Outline, 42).Toggle(false, "on").OnValueChanged(on).Bind(field).Children(
            Box("on").Stretch().RoundRect(c.Success, 42).NoRaycast(),
            Box("knob").Pin(anchor::Center).At({-33, 0}).Size({68, 68}).Shape(engine::render::ShapeKind::Circle, c.Surface).NoRaycast()));
    // clang-format on
}
}  // namespace

// Holding the opener as a local static means it is constructed on first use, so it can be set at
// any point in start-up. The returned reference lets the setter and the readers share one object.
std::function<void()>& ConsoleOpener() {
    static std::function<void()> opener;
    return opener;
}

void DebugNode::SetConsoleOpener(std::function<void()> opener) {
    ConsoleOpener() = std::move(opener);
}

void DebugNode::OnConsole() {
    AudioTools::PlayClickButtonSound();
    // Calling an empty std::function throws, so the opener is tested first.
    if (ConsoleOpener()) ConsoleOpener()();
}

bool DebugNode::TestBuild() {
    return testBuild;
}

void DebugNode::SetTestBuild(bool on) {
    testBuild = on;
}

// Box names matter here: OnOpen finds "panel" and "panel/consoleBtn" by path, and Input and Toggle
// name their own children. The card's height of 1560 is only a starting value, replaced in OnOpen.
DebugNode* DebugNode::Create(engine::GameObject* canvas) {
    const auto& st = style::Style::Sheet();
    const auto& c = st.Colors;
    // clang-format off
    engine::GameObject* root = engine::ui::Build(canvas, Box("DebugNode").Stretch().Children(
        Box("Node").Stretch().Children(
            Box("panel").Pin(anchor::Center).Size({980, 1560}).RoundRect(st.Of(style::Panel::Dialog).Fill, st.Of(style::Panel::Dialog).Radius).Children(
                Box("title").Pin(anchor::Top).At({0, -40}).Size({680, 110}).Label("Developer", st.Fonts.Title, c.Ink).Tune<engine::ui::Text>([](engine::ui::Text& t) { t.Bold = true; }),
                parts::CloseButton().OnClick(&DebugNode::OnClose).Bind(&DebugNode::closeBtn),
                Box("country").Pin(anchor::Top).At({0, -220 - 0 * (kRowH + 12)}).Size({kWidth, kRowH}).RoundRect(c.SurfaceAlt, st.Radius.Medium).Button().OnClick(&DebugNode::OnCountry).Children(
                    Caption("label", "Country").Stretch({36, 0}, {-300, 0}),
                    Box("countryTxt").Pin(anchor::Right).At({-36, 0}).Size({260, kRowH}).Label("", st.Fonts.Label, c.Accent).Tune<engine::ui::Text>([](engine::ui::Text& t) { t.Bold = true; t.HorizontalAlign = engine::render::HAlign::Right; }).Bind(&DebugNode::countryTxt)),
                Switch("whiteBag", 1, "Allow-listed install", &DebugNode::OnWhiteBag, &DebugNode::whiteBagToggle),
                Switch("test", 2, "Test mode", &DebugNode::OnTest, &DebugNode::testToggle),
                Switch("log", 3, "Print log", &DebugNode::OnLog, &DebugNode::logToggle),
                Switch("skipAd", 4, "Ads succeed in test mode", &DebugNode::OnSkipAd, &DebugNode::skipAdToggle),
                Switch("freeMoney", 5, "Withdrawal gift taken", &DebugNode::OnFreeMoney, &DebugNode::freeMoneyToggle),
                Box("consoleBtn").Pin(anchor::Top).At({0, -220 - 7 * (kRowH + 12) - 50}).Size({kWidth, kRowH}).RoundRect(c.SurfaceAlt, st.Radius.Medium).Button().OnClick(&DebugNode::OnConsole).Children(
                    Caption("label", "Developer console").Stretch({36, 0}, {-36, 0})),
                Box("jump").Pin(anchor::Top).At({0, -220 - 6 * (kRowH + 12) - 20}).Size({kWidth, 130}).Children(
                    Box("levelInput").Pin(anchor::Left).Size({540, 120}).RoundRect(c.SurfaceAlt, st.Radius.Medium).Input(6, "Text", "Placeholder").Bind(&DebugNode::levelInput).Children(
                        Box("Text").Stretch({30, 0}, {-30, 0}).Label("", st.Fonts.Label, c.Ink),
                        Box("Placeholder").Stretch({30, 0}, {-30, 0}).Label("Level", st.Fonts.Label, c.InkMuted)),
                    Box("goBtn").Pin(anchor::Right).Size({280, 120}).RoundRect(st.Of(style::Button::Primary).Fill, 60).Button().OnClick(&DebugNode::OnJump).Children(
                        Box("label").Stretch().Label("Go", st.Fonts.Label, st.Of(style::Button::Primary).Label))))))
        .With<DebugNode>());
    // clang-format on
    auto* node = root->GetComponent<DebugNode>();
    return node;
}

void DebugNode::OnOpen() {
    // The console row shows only where a console exists; the card fits what shows.
    const bool console = static_cast<bool>(ConsoleOpener());
    if (engine::GameObject* n = ContentNode()) {
        if (engine::GameObject* b = n->Find("panel/consoleBtn")) b->SetActive(console);
        if (engine::GameObject* panel = n->Find("panel"))
            panel->GetComponent<engine::ui::RectTransform>()->SetSizeDelta(
                {980, console ? 1380.0f : 1240.0f});
    }
    // Runs on every opening because the data may have changed while the page was closed.
    Refresh();
}

// Safe to call from the switch handlers: values are set without notifying, otherwise each switch
// it changed would call its handler, which calls Refresh again.
void DebugNode::Refresh() {
    GameData& data = GameData::Get();
    if (auto* t = countryTxt.Get()) t->text = GameData::GetCountry() + "  " + data.MoneyChar;
    auto set = [](engine::ui::Toggle* t, bool on) {
        if (!t) return;
        t->SetIsOnWithoutNotify(on);
        // Setting the value silently skips the change event, so the look has to be updated by
        // hand.
        settings::PaintSwitch(t);
    };
    set(whiteBagToggle.Get(), data.IsWhiteBag);
    set(testToggle.Get(), data.IsTest);
    set(logToggle.Get(), data.PrintLog);
    set(skipAdToggle.Get(), data.SkipAd);
    set(freeMoneyToggle.Get(), data.GetFreeMoney);
}

// Steps to the next entry of Countries and wraps from the last to the first. A current country
// that isn't in the list leaves next at 0, so the first entry is chosen.
void DebugNode::OnCountry() {
    AudioTools::PlayClickButtonSound();
    const std::string current = GameData::GetCountry();
    size_t next = 0;
    constexpr size_t n = std::size(Countries);
    for (size_t i = 0; i < n; ++i)
        if (current == Countries[i]) next = (i + 1) % n;
    // The symbol follows the country, so amounts never show one country's number with another's sign.
    GameData::SetCountry(Countries[next]);
    GameData::Get().MoneyChar = JsbScriptSDK::GetUnifyCurrency();
    Refresh();
}

// Both flags are written together; the switch itself shows IsWhiteBag.
void DebugNode::OnWhiteBag(bool on) {
    GameData& data = GameData::Get();
    data.TestWhiteBag = on;
    data.IsWhiteBag = on;
    Refresh();
}

void DebugNode::OnTest(bool on) {
    GameData::Get().IsTest = on;
    Refresh();
}

void DebugNode::OnLog(bool on) {
    GameData::Get().PrintLog = on;
    Refresh();
}

void DebugNode::OnSkipAd(bool on) {
    GameData::Get().SkipAd = on;
    Refresh();
}

void DebugNode::OnFreeMoney(bool on) {
    GameData::Get().GetFreeMoney = on;
    Refresh();
}

// Returns 0 for anything that isn't a whole number from 1 to 100000, so 0 can't be a level. "25"
// gives 25, while "", "12a", " 7" and "-5" give 0, as does a number too big for int.
int DebugNode::ParseLevel(const std::string& text) {
    int value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [ptr, ec] = std::from_chars(begin, end, value);
    // from_chars stops quietly at the first character it can't use, so "12a" parses as 12 with no
    // error; comparing ptr with end is what rejects it.
    if (ec != std::errc() || ptr != end || value < 1 || value > 100000) return 0;
    return value;
}

void DebugNode::OnJump() {
    AudioTools::PlayClickButtonSound();
    const int level = ParseLevel(levelInput.Get() ? levelInput.Get()->GetText() : std::string());
    // Bad input leaves the page open and the game state untouched, so another number can be typed.
    if (level == 0) {
        LogTool::LogWarning("not a level number");
        return;
    }
    // The level and the mode are set before NextLevel runs, and clearing IsChallenge takes the
    // jump out of challenge mode.
    GameData::Get().PassCount = level;
    ArrowGameManager::IsChallenge = false;
    Close();
    if (auto* main = NodeManager::FindUI<MainNode>()) main->Close();
    ArrowGameManager::Instance()->NextLevel();
}

// Reopens the home screen only if it is already open, so closing this page during a level doesn't
// bring it up.
void DebugNode::OnClose() {
    AudioTools::PlayClickButtonSound();
    Close();
    // The home screen shows what may have changed (level, allow list).
    if (auto* main = NodeManager::FindUI<MainNode>())
        if (main->IsOpen()) main->Open();
}

}  // namespace game
