/*
 * Shows the result of a finished level or challenge and leads on to the next level or home. Create
 * builds the card with its moving content and burst switched off; OnOpen switches them on and
 * fills every value from ArrowGameManager, GameData and the board's level context.
 * ArrowGameManager::IsChallenge changes the level text, the buttons and where the next button
 * leads. Both buttons stop the burst and close the screen.
 */
#include "game/screens/RewardNode.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEmitter.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Icon.h"
#include "engine/ui/Text.h"
#include "game/ads/JsbScriptSDK.h"
#include "game/audio/AudioTools.h"
#include "game/economy/GameData.h"
#include "game/levels/LevelManager.h"
#include "game/play/ArrowGameManager.h"
#include "game/play/LineGeneratorScene.h"
#include "game/screens/MainNode.h"
#include "game/screens/RewardWidgets.h"
#include "game/style/Pictures.h"
#include "game/text/StringKey.h"
#include "game/ui/HudWidgets.h"
#include "game/ui/LanguageLabel.h"
#include "game/ui/NodeManager.h"

namespace game {

using engine::ui::Box;
using engine::ui::Widget;
namespace anchor = engine::ui::anchor;

namespace {

// The home screen is always present, not a pop-up: it opens itself.
void OpenHome() {
    if (auto* home = NodeManager::GetUI<MainNode>()) home->Open();
}

// Gives null when no game manager exists, so callers can fall back to default values instead of
// failing.
ArrowGameManager* Manager() {
    return ArrowGameManager::HasInstance() ? ArrowGameManager::Instance() : nullptr;
}

// Starts from the board's context if the scene exists, otherwise from a default one. The pass
// count and the challenge flag are then overwritten with the current values, so they are right in
// both cases.
LevelContext Context() {
    LevelContext context;
    if (LineGeneratorScene::HasInstance()) context = LineGeneratorScene::Instance()->Board().Context;
    context.PassCount = GameData::Get().PassCount.Value();
    context.IsChallenge = ArrowGameManager::IsChallenge;
    return context;
}

// One result cell: an icon over a value.
Widget Stat(const char* name, const char* icon, engine::Color tint, float x,
            engine::Handle<engine::ui::Text> RewardNode::*field) {
    // The field argument is a pointer to a RewardNode member, which lets four calls with different
    // members build the accuracy, life, tips and time cells from the same code.
    const auto& st = style::Style::Sheet();
    // clang-format off
    return Box(name).Pin(anchor::Center).At({x, 0}).Size({190, 190}).RoundRect(st.Colors.SurfaceAlt, st.Radius.Medium).NoRaycast().Children(
        hud::IconGlyph("icon", icon, tint, 72).Pin(anchor::Top).At({0, -22}),
        hud::FitLabel("value", "", st.Fonts.Title, st.Colors.Ink, true).Pin(anchor::Bottom).At({0, 18}).Size({170, 76}).Bind(field));
    // clang-format on
}

}  // namespace

RewardNode* RewardNode::Create(engine::GameObject* canvas) {
    const auto& st = style::Style::Sheet();
    const auto& c = st.Colors;
    // Level is the index into the badge pictures, 1 to 3 in the calls below. Badges start
    // inactive, and UpdateLevelDifficultly turns on the one that applies.
    auto badge = [](const char* name, int level) {
        return Box(name)
            .Pin(anchor::Right)
            .At({-20, 0})
            .Size({80, 80})
            .Active(false)
            .NoRaycast()
            .Sprite(std::string(style::pictures::kDifficultyBadge[static_cast<size_t>(level)]));
    };
    // Three layers share the same positions: faint slots at the back, lit stars over them and
    // sparkles on top. When OnOpen hides a lit star, the faint slot behind it remains visible.
    std::vector<Widget> slots, stars, sparkles;
    for (int i = 0; i < 3; ++i) {
        // The three stars stand at x = -190, 0 and 190; the middle one is raised by 30 and drawn
        // at 190 instead of 150.
        const float x = (i - 1) * 190.0f;
        const float y = i == 1 ? 30.0f : 0.0f;
        slots.push_back(
            hud::IconGlyph("slot" + std::to_string(i), "star", c.InkFaint, i == 1 ? 190.0f : 150.0f)
                .Pin(anchor::Center)
                .At({x, y}));
        // The slot number in startList is compared with the hearts left in OnOpen, so the stars
        // must be bound from left to right to light in that order.
        stars.push_back(hud::IconGlyph("star" + std::to_string(i), "star", c.Star, i == 1 ? 190.0f : 150.0f)
                            .Pin(anchor::Center)
                            .At({x, y})
                            .Bind(&RewardNode::startList, static_cast<size_t>(i)));
        sparkles.push_back(Box("sparkle" + std::to_string(i))
                               .Pin(anchor::Center)
                               .At({x, y})
                               .Size({10, 10})
                               .Bind(&RewardNode::startParticleList, static_cast<size_t>(i))
                               .With<engine::ParticleEmitter>([c](engine::ParticleEmitter& fx) {
                                   auto& p = fx.Effect.Settings;
                                   p.Burst = 14;
                                   p.Shape = engine::render::ShapeKind::Star;
                                   p.StartSize = 26;
                                   p.EndSize = 6;
                                   p.SpeedMin = 120;
                                   p.SpeedMax = 260;
                                   // Up is positive here, so a negative y pulls the sparkles down.
                                   p.Gravity = {0, -300};
                                   p.StartColor = c.Star;
                                   p.EndColor = style::Style::Sheet().Tint.SparkleEnd;
                               }));
    }
    // clang-format off
    engine::GameObject* root = engine::ui::Build(canvas, Box("RewardNode").Stretch().Children(
        Box("Node").Stretch().Image(c.Scrim).Children(
            Box("content").Stretch().With<engine::Animator>().Bind(&RewardNode::_animator).Children(
                Box("particle").Pin(anchor::Center).At({0, 560}).Size({10, 10}).Bind(&RewardNode::particle).With<engine::ParticleEmitter>([c](engine::ParticleEmitter& fx) {
                    auto& p = fx.Effect.Settings;
                    p.Burst = 48;
                    p.Shape = engine::render::ShapeKind::Star;
                    p.StartSize = 30;
                    p.EndSize = 8;
                    p.SpeedMin = 300;
                    p.SpeedMax = 700;
                    p.Gravity = {0, -900};
                    p.SpinMin = -180;
                    p.SpinMax = 180;
                    p.StartColor = c.Star;
                    p.EndColor = style::Style::Sheet().Tint.BurstEnd;
                    // The cap is above the burst of 48, so one whole burst fits.
                    p.MaxParticles = 64;
                }),
                hud::DialogCard("card", {940, 1320}, style::Style::Sheet().CardShadow, "panel").Children(
                    Box("slots").Pin(anchor::Top).At({0, -40}).Size({700, 260}).NoRaycast().AddChildren(slots),
                    Box("stars").Pin(anchor::Top).At({0, -40}).Size({700, 260}).NoRaycast().AddChildren(stars),
                    Box("sparkles").Pin(anchor::Top).At({0, -40}).Size({700, 260}).NoRaycast().AddChildren(sparkles),
                    hud::WordLabel("title", "Completed", st.Fonts.Title, c.Ink, true).Pin(anchor::Top).At({0, -310}).Size({800, 90}),
                    Box("levelRow").Pin(anchor::Top).At({0, -420}).Size({800, 100}).RoundRect(c.SurfaceAlt, 50).NoRaycast().Children(
                        hud::WordLabel("levelName", "LevelLabel", st.Fonts.Label, c.InkMuted, false).Pin(anchor::Left).At({30, 0}).Size({200, 70}),
                        hud::FitLabel("levelTxt", "", st.Fonts.Title, c.Ink, true).Pin(anchor::Left).At({230, 0}).Size({180, 80}).Bind(&RewardNode::levelTxt),
                        hud::FitLabel("difficultyTxt", "", st.Fonts.Label, c.Danger, true).Pin(anchor::Right).At({-110, 0}).Size({260, 70}).Bind(&RewardNode::difficultyTxt),
                        badge("hardImage", 1).Bind(&RewardNode::hardImage),
                        badge("superHardImage", 2).Bind(&RewardNode::superHardImage),
                        badge("nightmareImage", 3).Bind(&RewardNode::nightmareImage)),
                    Box("stats").Pin(anchor::Top).At({0, -560}).Size({860, 200}).NoRaycast().Children(
                        Stat("accuracy", "check", c.Success, -315, &RewardNode::accuracyTxt),
                        Stat("life", "favorite", c.Heart, -105, &RewardNode::lifeTxt),
                        Stat("tips", "lightbulb", c.Coin, 105, &RewardNode::tipsTxt),
                        Stat("time", "timer", c.Accent, 315, &RewardNode::timeTxt)),
                    reward::PillButton("nextBtn", style::Button::Primary, "NextLevel", {700, 160}, "chevron_right").Pin(anchor::Bottom).At({0, 250}).OnClick(&RewardNode::OnNextClick).Bind(&RewardNode::nextBtn),
                    reward::PillButton("backBtn", style::Button::Secondary, "Home", {700, 130}, "home").Pin(anchor::Bottom).At({0, 80}).OnClick(&RewardNode::OnBackClick).Bind(&RewardNode::backBtn)))))
        .With<RewardNode>());
    // clang-format on
    auto* node = root->GetComponent<RewardNode>();
    // The emitter's handle is kept so OnOpen and StopParticle can reach it directly. The object
    // stays inactive until the screen opens, so the burst doesn't show early.
    if (auto* p = node->particle.Get()) {
        node->_particleSystem = p->GetComponent<engine::ParticleEmitter>();
        p->SetActive(false);
    }
    // The content is hidden until OnOpen activates it and plays the clip.
    if (auto* a = node->_animator.Get()) a->Owner()->SetActive(false);
    return node;
}

int RewardNode::Accuracy(int allLineCount, int totalClicks) {
    // Covers a level with no taps and also keeps the division below from dividing by zero.
    if (totalClicks <= 0) return 100;
    // Whole-number division drops the fraction: 20 lines in 25 taps give 80, and 2 lines in 3 taps
    // give 66. More lines than taps would pass 100, so the result is clamped.
    return std::clamp(allLineCount * 100 / totalClicks, 0, 100);
}

std::string RewardNode::TimeText(float elapsed) {
    // The fraction is cut, not rounded: 59.9 seconds show as "59s".
    const int seconds = static_cast<int>(elapsed);
    if (seconds < 60) return fmt::format("{}s", seconds);
    // Seconds are padded to two digits, so 125 seconds read "2:05" and not "2:5".
    return fmt::format("{}:{:02}", seconds / 60, seconds % 60);
}

void RewardNode::OnOpen() {
    // The sound waits one second after opening. The callback captures nothing, so it uses no state
    // of this screen.
    GetTweens().DelayedCall(
        this, 1.0, [] { AudioTools::PlaySimpleAudioEngine(EngineType::PopRewardUI, 1); }, true);
    if (auto* a = _animator.Get()) {
        // The object was switched off in Create and has to be active before its clip is played.
        a->Owner()->SetActive(true);
        a->Play("RewardNode");
    }
    UpdateLevelDifficultly();
    // In a challenge the next button already leads home, so the separate home button is hidden.
    if (auto* b = backBtn.Get()) b->Owner()->SetActive(!ArrowGameManager::IsChallenge);
    // A challenge's result leads home, and its button says so.
    if (auto* b = nextBtn.Get()) {
        const char* key = ArrowGameManager::IsChallenge ? "Home" : "NextLevel";
        if (auto* label = b->Owner()->Find("label")) {
            // The text is set for this opening, and the LanguageLabel gets the same key so that
            // the two agree. Both are set on every opening because the same button serves normal
            // levels and challenges.
            if (auto* t = label->GetComponent<engine::ui::Text>()) t->text = StringKey::GetWord(key);
            if (auto* word = label->GetComponent<LanguageLabel>()) word->key = key;
        }
        if (auto* icon = b->Owner()->Find("icon"))
            if (auto* glyph = icon->GetComponent<engine::ui::Icon>())
                glyph->Name = ArrowGameManager::IsChallenge ? "home" : "chevron_right";
    }
    if (auto* p = particle.Get()) p->SetActive(true);
    if (auto* fx = _particleSystem.Get()) {
        // Particles left from an earlier opening are removed before the new burst starts.
        fx->Stop();
        fx->Clear();
        fx->Play();
    }
    // Without a manager the screen shows full hearts, 100% accuracy, no hints used and "0s".
    ArrowGameManager* m = Manager();
    const int lines = m ? m->AllLineCount() : 0;
    const int heart = m ? m->Heart() : ArrowGameManager::MAX_HEART;
    if (auto* t = accuracyTxt.Get())
        t->text = std::to_string(Accuracy(lines, m ? m->TotalClicks() : 0)) + "%";
    // Each revive stands for three lost hearts, and the hearts missing now are added. One revive
    // with two hearts left gives 3 - 2 + 3 = 4.
    if (auto* t = lifeTxt.Get()) t->text = std::to_string(LivesLost(m ? m->ReviveCount() : 0, heart));
    if (auto* t = tipsTxt.Get()) t->text = std::to_string(m ? m->TipsUsedThisLevel() : 0);
    if (auto* t = timeTxt.Get()) t->text = TimeText(m ? m->LevelElapsedTime() : 0.0f);
    const LevelContext context = Context();
    // The level shown is one below the stored count: a count of 8 shows level 7.
    const int passed = GameData::Get().PassCount.Value() - 1;
    if (auto* t = levelTxt.Get())
        t->text = ArrowGameManager::IsChallenge ? fmt::format("{}-{}", context.SelectMonth, context.SelectDay)
                                                : std::to_string(passed);
    // A challenge has no level number of its own here, so 0 is passed and the context carries its
    // details.
    const LevelClass d = LevelManager::GetLvDifficult(ArrowGameManager::IsChallenge ? 0 : passed, context);
    if (auto* t = difficultyTxt.Get()) {
        // No word exists for a normal level, as on the home screen.
        t->text = d == LevelClass::Normal ? std::string() : StringKey::GetWord(LevelClassName(d));
        t->Owner()->SetActive(d != LevelClass::Normal);
    }
    for (size_t i = 0; i < startList.size(); ++i) {
        // Hearts left decide the stars: with two hearts, slots 0 and 1 are lit and slot 2 is
        // hidden.
        const bool lit = static_cast<int>(i) < heart;
        if (auto* o = startList[i].Get()) o->SetActive(lit);
        if (i < startParticleList.size())
            if (auto* o = startParticleList[i].Get()) {
                // Hidden stars get no sparkle. Clearing first keeps particles of an earlier result
                // out of the new burst.
                o->SetActive(lit);
                if (auto* fx = o->GetComponent<engine::ParticleEmitter>(); fx && lit) {
                    fx->Clear();
                    fx->Play();
                }
            }
    }
}

void RewardNode::UpdateLevelDifficultly() {
    const LevelContext context = Context();
    const LevelClass d = ArrowGameManager::IsChallenge
                             ? LevelClass::Normal
                             : LevelManager::GetLvDifficult(context.PassCount, context);
    // The class has one value at a time, so at most one badge is active. Each is set on every
    // call, which also hides a badge left from the level before.
    if (auto* o = hardImage.Get()) o->SetActive(d == LevelClass::Hard);
    if (auto* o = superHardImage.Get()) o->SetActive(d == LevelClass::SuperHard);
    if (auto* o = nightmareImage.Get()) o->SetActive(d == LevelClass::Nightmare);
}

void RewardNode::StopParticle() {
    // Handles may be empty, so each is tested on its own; the emitter is stopped even if the
    // object's handle gives nothing.
    if (auto* p = particle.Get()) p->SetActive(false);
    if (auto* fx = _particleSystem.Get()) fx->Stop();
}

void RewardNode::OnNextClick() {
    AudioTools::PlayClickButtonSound();
    // A challenge has no next level, so this button opens the home screen and reports no
    // "enter_level" event.
    if (ArrowGameManager::IsChallenge) {
        OpenHome();
    } else {
        if (ArrowGameManager* m = Manager()) m->NextLevel();
        // The pass count is read after NextLevel has been called, so the event carries the count
        // as that call leaves it.
        JsbScriptSDK::BuryingPoint("enter_level", GameData::Get().PassCount.Value(), "next", "", 0, 4);
    }
    Close();
    StopParticle();
}

void RewardNode::OnBackClick() {
    AudioTools::PlayClickButtonSound();
    StopParticle();
    // Home is opened before this screen closes.
    OpenHome();
    Close();
}

}  // namespace game
