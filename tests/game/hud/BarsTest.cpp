#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/screens/ScreenCatalogue.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RenderCollector.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/hud/BottomBar.h"
#include "game/hud/HeadBar.h"
#include "game/hud/HudShortcuts.h"
#include "game/levels/LevelManager.h"
#include "game/play/ArrowGameManager.h"
#include "game/play/FingerManager.h"
#include "game/play/LineController.h"
#include "game/play/LineGeneratorScene.h"
#include "game/play/PlayHud.h"
#include "game/play/PlayScene.h"
#include "game/scenes/PlayHudScene.h"
#include "game/screens/CatalogueScreens.h"
#include "game/screens/PropNode.h"
#include "game/text/StringKey.h"
#include "game/ui/CountdownManager.h"
#include "tests/game/screens/ScreenFixture.h"
#include "tests/support/PlayWithBars.h"

namespace {

using engine::input::Key;
using game::ArrowGameManager;

// The play screen with both bars on its own engine; keys and pointers through the event system.
class BarsTest : public testsupport::PlayWithBars {
protected:
    void Press(char letter) {
        queue.Push(engine::input::KeyEvent{Key::Letter, letter, true});
        Frames(1);
    }
    float CameraSize() const { return play.Camera->Size; }
    int Marks() const {
        int n = 0;
        for (const auto& mark : hud.Head->bloods) n += mark->ActiveSelf();
        return n;
    }
};

TEST_F(BarsTest, BothBarsRegisterWithPlay) {
    EXPECT_EQ(game::PlayHud::Head(), hud.Head);
    EXPECT_EQ(game::PlayHud::Bottom(), hud.Bottom);
    EXPECT_EQ(game::NodeManager::GetUI<game::HeadBar>(), hud.Head);
}

// The bar reaches its widgets through the fields bound while building: each field holds the
// widget of its name, so a button that greys out or a label that updates is the one on screen.
TEST_F(BarsTest, TheHeadBarsFieldsHoldTheWidgetsOfTheirNames) {
    game::HeadBar* head = hud.Head;
    auto on = [](const auto& field) -> engine::GameObject* { return field ? field->Owner() : nullptr; };
    const std::pair<engine::GameObject*, const char*> fields[] = {
        {head->node.Get(), "node"},
        {on(head->warningImage), "warningImage"},
        {on(head->settingBtn), "settingBtn"},
        {on(head->themeBtn), "themeBtn"},
        {on(head->restartBtn), "restartBtn"},
        {on(head->spinBtn), "spinBtn"},
        {on(head->txBtn), "txBtn"},
        {on(head->backMianNode), "backMianNode"},
        {on(head->eraseCloseBtn), "eraseCloseBtn"},
        {on(head->beforeBtn), "beforeBtn"},
        {on(head->autoMove), "autoMove"},
        {on(head->nextBtn), "nextBtn"},
        {on(head->levelTxt), "levelTxt"},
        {on(head->moneyLabel), "moneyLabel"},
        {on(head->timeTxt), "timeTxt"},
    };
    for (const auto& [object, name] : fields) {
        ASSERT_NE(object, nullptr) << name;
        EXPECT_EQ(object->Name(), name);
    }
    ASSERT_EQ(head->bloods.size(), 3u);
    for (size_t i = 0; i < head->bloods.size(); ++i) {
        ASSERT_TRUE(head->bloods[i].IsAlive()) << i;
        EXPECT_EQ(head->bloods[i]->Parent()->Name(), "heart" + std::to_string(i));
    }
}

// A second Button on one control answers the same tap twice (or not at all when only one is
// enabled), and key navigation counts it as a control of its own.
TEST_F(BarsTest, EveryControlOfBothBarsCarriesOneButton) {
    std::vector<std::string> doubled;
    std::function<void(const engine::GameObject*)> walk = [&](const engine::GameObject* object) {
        std::vector<engine::ui::Button*> buttons;
        object->GetComponents(buttons);
        if (buttons.size() > 1) doubled.push_back(object->Name());
        for (size_t i = 0; i < object->ChildCount(); ++i) walk(object->Child(i));
    };
    walk(hud.Head->Owner());
    walk(hud.Bottom->Owner());
    EXPECT_EQ(doubled, std::vector<std::string>{});
}

TEST_F(BarsTest, HeartsShowTheirLostMarks) {
    for (int heart = 0; heart <= 3; ++heart) {
        hud.Head->UpdateHeart(heart);
        EXPECT_EQ(Marks(), 3 - heart) << heart;
        EXPECT_EQ(ArrowGameManager::Instance()->Heart(), heart);
    }
}

// The coin beside the balance carries the balance's symbol, never a dollar beside a yen.
TEST_F(BarsTest, TheCoinShowsTheBalancesCurrency) {
    engine::GameObject* coin = hud.Head->txBtn->Owner()->Find("coin");
    ASSERT_NE(coin, nullptr);
    for (const char* symbol : {"\u00A5", "$", "\u20B9"}) {
        game::GameData::Get().MoneyChar = symbol;
        Frames(1);
        auto* text = coin->GetComponentInChildren<engine::ui::Text>();
        ASSERT_NE(text, nullptr) << "the coin shows no symbol";
        EXPECT_EQ(text->text, symbol);
        EXPECT_EQ(hud.Head->moneyLabel->text.rfind(symbol, 0), 0u) << hud.Head->moneyLabel->text;
    }
}

// A win counts the level at once, but its ending screens still belong to it: the bar shows the
// level played until the next one starts.
TEST_F(BarsTest, TheLevelShownChangesWhenTheNextLevelStarts) {
    auto& data = game::GameData::Get();
    data.PassCount = 10;
    ArrowGameManager::Instance()->NextLevel();
    Run(0.5);
    EXPECT_EQ(hud.Head->levelTxt->text, "10");
    data.PassCount = game::GameData::NextPassCount(10);  // as the level-passed screen counts it
    Run(1.0);
    EXPECT_EQ(hud.Head->levelTxt->text, "10");
    ArrowGameManager::Instance()->NextLevel();
    Frames(1);
    EXPECT_EQ(hud.Head->levelTxt->text, "11");
}

// Real bumps, tapped on blocked lines until the hearts are gone: each costs one heart and marks
// it lost on the bar, and the bar still shows none left after the loss.
TEST_F(BarsTest, AfterTheLastBumpTheBarShowsNoHeartLeft) {
    game::GameData::Get().PassCount = 12;
    ArrowGameManager* manager = ArrowGameManager::Instance();
    manager->NextLevel();
    for (int i = 0; i < 200 && manager->gamePause; ++i) Frames(1);
    ASSERT_FALSE(manager->gamePause);
    const game::LineGenerator& board = game::LineGeneratorScene::Instance()->Board();
    std::vector<int> blocked;
    for (const auto& entry : manager->Lines())
        if (board.CanGo(entry.first) != -1) blocked.push_back(entry.first);
    ASSERT_GE(blocked.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const engine::Vec3 head = manager->GetLine(blocked[i])->ArrowWorldPosition();
        const engine::Vec2 at = play.Camera->WorldToScreen({head.x, head.y});
        queue.Push(engine::input::PointerEvent{0, engine::input::PointerPhase::Down, at});
        queue.Push(engine::input::PointerEvent{0, engine::input::PointerPhase::Up, at});
        Run(1.0);  // the bump plays out before it costs its heart
        EXPECT_EQ(manager->Heart(), 2 - static_cast<int>(i)) << "bump " << i;
        EXPECT_EQ(Marks(), static_cast<int>(i) + 1) << "bump " << i;
    }
    Run(1.0);  // nothing after the loss gives a heart back on the bar
    EXPECT_EQ(manager->Heart(), 0);
    EXPECT_EQ(Marks(), 3);
}

// Level 1's tip banner finds its place once the lines have grown, after the reward bubble chose
// its lane; a level won before the next look at the board leaves the bubble where it was.
TEST_F(BarsTest, TheRewardBubbleKeepsOffTheFirstLevelsBannerAfterItMoves) {
    game::GameData::Get().PassCount = 1;
    ArrowGameManager* manager = ArrowGameManager::Instance();
    manager->NextLevel();
    for (int i = 0; i < 200 && manager->gamePause; ++i) Frames(1);
    ASSERT_FALSE(manager->gamePause);
    Frames(3);
    engine::GameObject* banner = hud.Canvas->Find("BottomBar/node/guidTipsGroup");
    engine::GameObject* bubble = hud.Canvas->Find("OnlineRewardPath/OnlineRewardBubble");
    ASSERT_TRUE(banner && banner->ActiveInHierarchy());
    ASSERT_NE(bubble, nullptr);
    const auto overlap = [&] {
        if (!bubble->ActiveInHierarchy()) return false;
        const engine::Rect b = banner->GetComponent<engine::ui::RectTransform>()->ScreenRect();
        for (const char* part : {"disc", "label"}) {
            engine::GameObject* o = bubble->Find(part);
            if (!o || !o->ActiveInHierarchy()) continue;
            const engine::Rect r = o->GetComponent<engine::ui::RectTransform>()->ScreenRect();
            if (r.x < b.x + b.w && b.x < r.x + r.w && r.y < b.y + b.h && b.y < r.y + r.h) return true;
        }
        return false;
    };
    EXPECT_FALSE(overlap()) << "while the lines are there";
    // Cleared at once, as a quick player or autoplay does: the ending shows with the banner on.
    const game::LineGenerator& board = game::LineGeneratorScene::Instance()->Board();
    const auto leaving = [&] {
        for (const auto& entry : manager->Lines())
            if (board.CanGo(entry.first) == -1) return entry.first;
        return -1;
    };
    for (int id = leaving(), taps = 0; id >= 0 && taps < 20; id = leaving(), ++taps) {
        const engine::Vec3 head = manager->GetLine(id)->ArrowWorldPosition();
        const engine::Vec2 at = play.Camera->WorldToScreen({head.x, head.y});
        queue.Push(engine::input::PointerEvent{0, engine::input::PointerPhase::Down, at});
        queue.Push(engine::input::PointerEvent{0, engine::input::PointerPhase::Up, at});
        Frames(2);
    }
    ASSERT_TRUE(manager->Lines().empty());
    Run(2.0);
    ASSERT_TRUE(banner->ActiveInHierarchy());
    EXPECT_FALSE(overlap()) << "during the ending";
}

TEST_F(BarsTest, TheTimerWarningStartsAtThirtySecondsOnceAndStopsWithTheTimer) {
    hud.Head->OnSeccondUpdate(31);
    EXPECT_FALSE(hud.Head->TimeAnimRunning());
    hud.Head->OnSeccondUpdate(30);
    EXPECT_TRUE(hud.Head->TimeAnimRunning());
    Run(0.5);
    auto* label = hud.Head->timeTxt.Get();
    EXPECT_NEAR(label->Owner()->LocalScale().x, 1.2f, 0.02f);
    EXPECT_NEAR(label->color.g, 0, 0.05f);  // red at the peak
    hud.Head->OnSeccondUpdate(29);          // not restarted: still the same phase
    Run(0.5);
    EXPECT_NEAR(label->Owner()->LocalScale().x, 1.0f, 0.02f);
    hud.Head->StopTimeAnim();
    EXPECT_FALSE(hud.Head->TimeAnimRunning());
    EXPECT_EQ(label->color, engine::Color::Black());
}

TEST_F(BarsTest, ALevelTimerCountsLinesTimesThreeAndShowsItsTime) {
    game::GameData::Get().PassCount = 21;
    ArrowGameManager::Instance()->NextLevel();
    Run(0.5);
    int lines = ArrowGameManager::Instance()->AllLineCount();
    ASSERT_GT(lines, 0);
    EXPECT_NEAR(hud.Head->RemainingTime(), lines * 3 - 0.4f, 0.1f);
    EXPECT_EQ(hud.Head->timeTxt->text, game::CountdownManager::FormatTime(hud.Head->RemainingTime()));
}

TEST_F(BarsTest, AHintIsRefusedWhileOneShowsAndOffersTheAdWhenNoneAreLeft) {
    auto& data = game::GameData::Get();
    data.HintPropCount = 1;
    ArrowGameManager::Instance()->SetHintShowing(true);
    hud.Bottom->OnTipsClick();
    EXPECT_EQ(data.HintPropCount.Value(), 1);
    ArrowGameManager::Instance()->SetHintShowing(false);

    hud.Bottom->OnTipsClick();
    EXPECT_EQ(data.HintPropCount.Value(), 0);
    EXPECT_EQ(ArrowGameManager::Instance()->TipsUsedThisLevel(), 1);
    EXPECT_TRUE(log.Has("eventName:prop_use pramList:[intvalue:1:,strvalue:HintProp:"));
    EXPECT_EQ(hud.Bottom->tipsPropTxt->text, "AD");

    log.Clear();
    hud.Bottom->OnTipsClick();
    auto* prop = game::NodeManager::GetUI<game::PropNode>();
    ASSERT_NE(prop, nullptr);
    EXPECT_TRUE(prop->IsShow());
    EXPECT_EQ(prop->propDes->text, "Hint");
    EXPECT_EQ(data.AdSource, game::AdSource::HintProp);
    EXPECT_EQ(data.HintPropCount.Value(), 0);
}

TEST_F(BarsTest, ZoomButtonsStopAtTheEndsOfTheSlider) {
    hud.Bottom->ResetCameraSize();
    EXPECT_FLOAT_EQ(CameraSize(), 25);
    EXPECT_FALSE(hud.Bottom->zoomOutBtn->Interactable);
    EXPECT_TRUE(hud.Bottom->zoomInBtn->Interactable);
    for (int i = 0; i < 20; ++i) hud.Bottom->OnZoomInClick();
    EXPECT_FLOAT_EQ(CameraSize(), 10);
    EXPECT_FLOAT_EQ(hud.Bottom->zoomSlider->Value(), 10);
    EXPECT_FALSE(hud.Bottom->zoomInBtn->Interactable);
    EXPECT_TRUE(hud.Bottom->zoomOutBtn->Interactable);
    game::FingerManager::Instance()->LockCamera(true);
    hud.Bottom->OnZoomOutClick();
    hud.Bottom->OnZoomSliderChanged(20);
    EXPECT_FLOAT_EQ(CameraSize(), 10);
    game::FingerManager::Instance()->LockCamera(false);
    hud.Bottom->OnZoomOutClick();
    EXPECT_FLOAT_EQ(CameraSize(), 11);
}

TEST_F(BarsTest, ShortcutsPressTheirButtonsWithTheSameGuards) {
    hud.Bottom->ResetCameraSize();
    Press('i');
    EXPECT_FLOAT_EQ(CameraSize(), 24);
    Press('o');
    Press('o');  // zoom-out is disabled at 25: the key does nothing either
    EXPECT_FLOAT_EQ(CameraSize(), 25);

    auto& data = game::GameData::Get();
    data.HintPropCount = 3;
    ArrowGameManager::Instance()->SetHintShowing(true);
    Press('h');
    EXPECT_EQ(data.HintPropCount.Value(), 3);

    EXPECT_FALSE(ArrowGameManager::Instance()->EraseMode());
    Press('e');
    EXPECT_TRUE(ArrowGameManager::Instance()->EraseMode());
    EXPECT_TRUE(hud.Head->eraseTips->ActiveSelf());

    EXPECT_FALSE(hud.Help->ActiveSelf());
    queue.Push(engine::input::KeyEvent{Key::F1, 0, true});
    Frames(1);
    EXPECT_TRUE(hud.Help->ActiveSelf());
}

// Keys stand for taps on the play screen: typing in a text field goes to the field alone, and
// a pop-up or the home screen over the bars takes the keys from them as it takes the taps.
TEST_F(BarsTest, ShortcutsActOnlyWhenThePlayScreenIsOnTopAndNothingIsTyped) {
    struct Case {
        const char* name;
        bool field;  // a focused text field in a corner, covering nothing
        bool cover;  // a screen over everything
        bool zooms;
    } cases[] = {
        {"nothing over the play screen", false, false, true},
        {"typing in a text field", true, false, false},
        {"a pop-up over the bars", false, true, false},
    };
    for (const Case& c : cases) {
        hud.Bottom->ResetCameraSize();
        engine::GameObject* over = engine::ui::Build(scene(), engine::ui::Box("Over").Canvas(10));
        if (c.cover) engine::ui::Build(over, engine::ui::Box("dim").Stretch().Image(engine::Color::Black()));
        engine::ui::Ref<engine::ui::InputField> field;
        if (c.field)
            engine::ui::Build(over, engine::ui::Box("feedback")
                                        .Pin(engine::ui::anchor::TopLeft)
                                        .Size({300, 100})
                                        .Image(engine::Color::White())
                                        .Input()
                                        .Bind(field));
        Frames(1);
        if (field) events.SetFocus(field.Get());
        const float before = CameraSize();
        Press('i');
        EXPECT_EQ(CameraSize() != before, c.zooms) << c.name;
        events.SetFocus(nullptr);
        over->Destroy();
        Frames(1);
    }
}

// A hard level's badge sits inside the level pill, beside the level text, not hanging below.
TEST_F(BarsTest, TheDifficultyBadgeSitsInsideTheLevelPillBesideTheText) {
    int hard = 0;
    game::LevelContext context;
    for (int level = 2; level < 200 && !hard; ++level) {
        context.PassCount = level;
        if (game::LevelManager::GetLvDifficult(level, context) == game::LevelClass::Hard) hard = level;
    }
    ASSERT_GT(hard, 0);
    game::GameData::Get().PassCount = hard;
    hud.Head->UpdateLevelDiffcultly();
    Frames(1);
    ASSERT_TRUE(hud.Head->hardImage->ActiveInHierarchy());
    const engine::Rect badge = hud.Head->hardImage->GetComponent<engine::ui::RectTransform>()->ScreenRect();
    const engine::Rect pill =
        hud.Head->hardImage->Parent()->GetComponent<engine::ui::RectTransform>()->ScreenRect();
    const engine::Rect text = hud.Head->levelTxt->Rect()->ScreenRect();
    EXPECT_GE(badge.x, pill.x);
    EXPECT_LE(badge.x + badge.w, pill.x + pill.w);
    EXPECT_GE(badge.y, pill.y);
    EXPECT_LE(badge.y + badge.h, pill.y + pill.h);
    EXPECT_LE(text.x + text.w, badge.x) << "the text makes room";
}

// Lines leaving the board fly under the bottom bar: an opaque ground, drawn after every line,
// covers the bar's band from the window's bottom edge to the zoom bar's top, across the width.
TEST_F(BarsTest, LinesLeavingTheBoardPassUnderTheBottomBar) {
    game::GameData::Get().PassCount = 5;
    ArrowGameManager::Instance()->NextLevel();
    Run(1.0);
    engine::render::DrawList list;
    list.Width = 1080;
    list.Height = 1920;
    engine::render::RenderCollector collector;
    collector.Collect(scene(), list);
    const engine::Rect zoomBar =
        hud.Bottom->zoomSlider->Owner()->Parent()->GetComponent<engine::ui::RectTransform>()->ScreenRect();
    const auto items = list.Items();
    size_t lastLine = 0;
    bool anyLine = false;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].kind == engine::render::Kind::Polyline || items[i].kind == engine::render::Kind::Group)
            lastLine = i, anyLine = true;
    ASSERT_TRUE(anyLine);
    bool covered = false;
    for (size_t i = lastLine + 1; i < items.size() && !covered; ++i) {
        engine::Vec2 center, size;
        float alpha = 0;
        if (items[i].kind == engine::render::Kind::Sprite) {
            const auto& c = list.Sprite(items[i].index);
            center = c.center, size = c.size, alpha = c.color.a;
        } else if (items[i].kind == engine::render::Kind::Shape) {
            const auto& c = list.Shape(items[i].index);
            if (c.kind != engine::render::ShapeKind::Rect || c.outline != 0) continue;
            center = c.center, size = c.size, alpha = c.color.a;
        } else {
            continue;
        }
        const float x0 = center.x - size.x / 2, x1 = center.x + size.x / 2;
        const float y0 = center.y - size.y / 2, y1 = center.y + size.y / 2;
        covered = alpha >= 1 && x0 <= 0 && x1 >= 1080 && y0 <= zoomBar.y + 1 && y1 >= 1919;
    }
    EXPECT_TRUE(covered) << "the zoom bar's top is at y " << zoomBar.y;
}

// The first level's "Tap an arrow" banner leaves every line it asks for in sight.
TEST_F(BarsTest, TheFirstLevelsTipBannerCoversNoLine) {
    game::GameData::Get().PassCount = 1;
    ArrowGameManager::Instance()->NextLevel();
    Run(2.5);
    engine::GameObject* banner = hud.Bottom->guidTips->Parent();
    ASSERT_TRUE(banner->ActiveInHierarchy());
    ASSERT_FALSE(ArrowGameManager::Instance()->Lines().empty());
    // With room for the arrow heads, which reach past the line's ends.
    const engine::Rect b = banner->GetComponent<engine::ui::RectTransform>()->ScreenRect();
    const engine::Rect r{b.x - 20, b.y - 20, b.w + 40, b.h + 40};
    int covered = 0;
    for (const auto& [id, cells] : ArrowGameManager::Instance()->Lines()) {
        const game::LineController* line = ArrowGameManager::Instance()->GetLine(id);
        ASSERT_NE(line, nullptr) << id;
        const auto& points = line->points;
        for (size_t i = 0; i + 1 < points.size(); ++i)
            for (int k = 0; k <= 20; ++k) {
                const engine::Vec2 local =
                    points[i] + (points[i + 1] - points[i]) * (static_cast<float>(k) / 20);
                const engine::Vec2 at = play.Camera->WorldToScreen(line->Owner()->TransformPoint(local));
                covered += at.x >= r.x && at.x <= r.x + r.w && at.y >= r.y && at.y <= r.y + r.h;
            }
    }
    EXPECT_EQ(covered, 0) << "points of the lines under the banner";
}

// The arrows move the focus now; zoom is I and O, and the controller's shoulders.
TEST_F(BarsTest, ArrowsNoLongerZoomTheShouldersDo) {
    game::FingerManager::Instance()->LockCamera(false);
    hud.Bottom->ResetCameraSize();
    const float start = CameraSize();
    for (Key k : {Key::Up, Key::Down}) {
        queue.Push(engine::input::KeyEvent{k, 0, true});
        Frames(1);
    }
    EXPECT_FLOAT_EQ(CameraSize(), start);
    auto pad = [&](engine::input::PadButton b) {
        queue.Push(engine::input::PadButtonEvent{b, true});
        queue.Push(engine::input::PadButtonEvent{b, false});
        Frames(1);
    };
    pad(engine::input::PadButton::RightShoulder);
    EXPECT_FLOAT_EQ(CameraSize(), start - 1);
    pad(engine::input::PadButton::LeftShoulder);
    EXPECT_FLOAT_EQ(CameraSize(), start);
}

// F1 (or the controller's X) lists the focus keys and buttons in the player's language, on a
// panel the board does not show through.
TEST_F(BarsTest, TheKeyListNamesTheNewKeysInTheLanguageOnAnOpaquePanel) {
    // A test build takes the language from the country.
    game::GameData::Get().IsTest = true;
    game::GameData::Get().Country = std::string("de");
    queue.Push(engine::input::PadButtonEvent{engine::input::PadButton::X, true});
    Frames(1);
    ASSERT_TRUE(hud.Help->ActiveSelf());
    const std::string text = hud.Help->GetComponentInChildren<engine::ui::Text>()->text;
    for (const char* key : game::HudShortcuts::HelpKeys) {
        const std::string& line = game::StringKey::GetWord(key);
        EXPECT_NE(line, key) << key << " has a text";
        EXPECT_NE(text.find(line), std::string::npos) << key;
    }
    EXPECT_NE(text.find("Steuerkreuz"), std::string::npos) << "in German";
    EXPECT_EQ(text.find("Up"), std::string::npos) << "no arrow zoom left on the list";
    EXPECT_FLOAT_EQ(hud.Help->GetComponent<engine::ui::Image>()->color.a, 1.0f);
}

TEST_F(BarsTest, PropCountsShowAdWhenEmptyAndFollowTheSavedValue) {
    auto& data = game::GameData::Get();
    data.EraserPropCount = 0;
    EXPECT_EQ(hud.Bottom->erasePropTxt->text, "AD");
    data.EraserPropCount = 4;
    EXPECT_EQ(hud.Bottom->erasePropTxt->text, "4");
    data.HelperLinePropCount = 0;
    hud.Bottom->OnHelperLineClick();
    EXPECT_TRUE(game::NodeManager::GetUI<game::PropNode>()->IsShow());
    EXPECT_EQ(game::NodeManager::GetUI<game::PropNode>()->Offered(), game::AdSource::HelperLineProp);
    EXPECT_EQ(data.AdSource, game::AdSource::HelperLineProp);
}

TEST_F(BarsTest, TheMarqueeQuotesTheFixedEntriesInTurn) {
    // The bar showed entry 0 when it started.
    EXPECT_EQ(hud.Bottom->MarqueeIndex(), 1);
    const std::string amount = game::GameData::GetShowMoneyTxt(3000000);
    EXPECT_NE(hud.Bottom->dmTxt->text.find("9938"), std::string::npos);
    EXPECT_NE(hud.Bottom->dmTxt->text.find(amount), std::string::npos);
    for (int i = 1; i < 20; ++i) hud.Bottom->RefreshDmNode();
    EXPECT_NE(hud.Bottom->dmTxt->text.find("6205"), std::string::npos);
    EXPECT_EQ(hud.Bottom->MarqueeIndex(), 0);
    // The slide: in from the right, rests at x 0 after 1 s, and the next entry 5 s in.
    auto* rect = hud.Bottom->dmNode->GetComponent<engine::ui::RectTransform>();
    EXPECT_GT(rect->AnchoredPosition().x, 0);
    Run(2);
    EXPECT_NEAR(rect->AnchoredPosition().x, 0, 1);
    Run(3.2);
    EXPECT_LT(rect->AnchoredPosition().x, -1000);
    EXPECT_EQ(hud.Bottom->MarqueeIndex(), 1);
}

TEST_F(BarsTest, EveryScreenOfThePlayScreenHasACatalogueSample) {
    game::RegisterCatalogueScreens();
    // The two layers are plain containers, not screens anyone shows.
    const std::set<std::string> containers{"TipsLayout", "EffectLayout"};
    auto names = game::NodeManager::RegisteredNames();
    EXPECT_GE(names.size(), 4u);
    for (const auto& name : names)
        if (!containers.count(name)) {
            EXPECT_TRUE(engine::screens::ScreenCatalogue::Has(name)) << name;
        }
    EXPECT_TRUE(engine::screens::ScreenCatalogue::Has("TipsNode"));
}

}  // namespace

namespace {

TEST_F(BarsTest, ABumpFlashesTheWarningForItsDurationThenHidesIt) {
    auto* warning = hud.Head->warningImage.Get();
    ASSERT_NE(warning, nullptr);
    hud.Head->PlayWarningBreathingAnimation(0.5f);
    EXPECT_TRUE(warning->Owner()->ActiveSelf());
    Run(0.25);
    EXPECT_NEAR(warning->color.a, 1, 0.1f);
    Run(0.55);
    EXPECT_FALSE(warning->Owner()->ActiveSelf());
}

TEST_F(BarsTest, AnAddedAmountRisesAndGoesBackInPlace) {
    auto& data = game::GameData::Get();
    data.MoneyChar = "$";
    auto* label = hud.Head->addLabel.Get();
    engine::Vec3 start = label->Owner()->LocalPosition();
    hud.Head->ShowAddMoneyAnim(500);
    EXPECT_EQ(label->text, "+$0.05");
    EXPECT_TRUE(label->Owner()->ActiveSelf());
    Run(0.3);
    EXPECT_GT(label->Owner()->LocalPosition().y, start.y + 2);
    Run(0.4);
    EXPECT_FALSE(label->Owner()->ActiveSelf());
    EXPECT_FLOAT_EQ(label->Owner()->LocalPosition().y, start.y);
}

TEST_F(BarsTest, AnAdRequestPausesTheLevelTimerAndItsResultResumesIt) {
    game::GameData::Get().PassCount = 21;
    ArrowGameManager::Instance()->NextLevel();
    Run(0.5);
    float left = hud.Head->RemainingTime();
    game::JsbScriptSDK::ShowVideo(game::AdType::ComparisonAd);
    Run(3);
    EXPECT_FLOAT_EQ(hud.Head->RemainingTime(), left);
    game::JsbScriptSDK::DeliverResult(true);
    Run(1);
    EXPECT_NEAR(hud.Head->RemainingTime(), left - 1, 0.05f);
    EXPECT_EQ(game::GameData::Get().AdSource, game::AdSource::None);
}

// An interstitial shown on the way out of a won level must not restart its clock: the level
// would then run out of time behind the reward screens.
TEST_F(BarsTest, AnAdAfterTheWinLeavesTheLevelTimerStopped) {
    game::GameData::Get().PassCount = 21;
    ArrowGameManager::Instance()->NextLevel();
    Run(0.5);
    ArrowGameManager* manager = ArrowGameManager::Instance();
    while (!manager->Lines().empty()) manager->RemoveLine(manager->Lines().begin()->first);
    float left = hud.Head->RemainingTime();
    game::JsbScriptSDK::ShowVideo(game::AdType::ComparisonAd);
    Run(1);
    game::JsbScriptSDK::DeliverResult(true);
    Run(2);
    EXPECT_FLOAT_EQ(hud.Head->RemainingTime(), left);
}

}  // namespace

namespace {

TEST_F(BarsTest, RestartWaitsForTheBoardAndTheTestButtonsCoolDown) {
    auto* manager = ArrowGameManager::Instance();
    manager->NextLevel();
    Frames(1);
    ASSERT_TRUE(manager->gamePause);
    uint64_t serial = manager->LevelSerial();
    Press('r');  // ignored while the level is laid out
    EXPECT_EQ(manager->LevelSerial(), serial);
    Run(2);
    Press('r');
    EXPECT_EQ(manager->LevelSerial(), serial + 1);

    auto& data = game::GameData::Get();
    int level = data.PassCount.Value();
    hud.Head->OnNextClick();
    EXPECT_EQ(data.PassCount.Value(), level + 1);
    EXPECT_FALSE(hud.Head->nextBtn->Interactable);
    Run(1.4);
    EXPECT_FALSE(hud.Head->nextBtn->Interactable);
    Run(0.2);
    EXPECT_TRUE(hud.Head->nextBtn->Interactable);
}

}  // namespace
