// The player's language reaches every text drawn, whichever way the game starts and however late
// the profile naming it arrives.
#include <regex>
#include <set>

#include "game/hud/BottomBar.h"
#include "game/hud/ClickMaskNode.h"
#include "game/hud/HeadBar.h"
#include "game/screens/GameOverNode.h"
#include "game/screens/PropNode.h"
#include "game/screens/SettingNode.h"
#include "game/screens/SpinNode.h"
#include "game/screens/ThemeNode.h"
#include "game/screens/TimeUpNode.h"
#include "game/text/StringKey.h"
#include "tests/game/scenes/GameStart.h"

namespace {

using game::GameData;
using game::NodeManager;
using gamestart::Path;

bool IsLatin(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Besides translated text a screen may show the game's name, the ad badge, and "x" (x2) or "s"
// (seconds) beside a number; any other run of Latin letters is an untranslated text.
bool OnlyKeptLatin(std::string_view text) {
    static const std::set<std::string_view> kept{"x", "s", "AD", "Clearway"};
    for (size_t i = 0; i < text.size();) {
        if (!IsLatin(text[i])) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < text.size() && IsLatin(text[end])) ++end;
        if (!kept.contains(text.substr(i, end - i))) return false;
        i = end;
    }
    return true;
}

// Pseudo text ("[Ĥîñţ ··]", nested where a text carries another), and around it only digits,
// "+ - x : / . , % s", the currency, "Clearway", "AD" and masked ids such as "1***9938".
bool PseudoOrAllowed(std::string text, const std::string& money) {
    static const std::regex segment("\\[[^\\[\\]]*\\]( (\xC2\xB7)+)?");
    static const std::regex masked("[0-9]\\*\\*\\*[0-9]+");
    for (std::smatch m; std::regex_search(text, m, segment);) {
        const std::string inner = m.str();
        if (std::any_of(inner.begin(), inner.end(), IsLatin)) return false;
        text = m.prefix().str() + " " + m.suffix().str();
    }
    text = std::regex_replace(text, masked, " ");
    for (const std::string& token : {std::string("Clearway"), std::string("AD"), money})
        for (size_t at; !token.empty() && (at = text.find(token)) != std::string::npos;)
            text.replace(at, token.size(), " ");
    return text.find_first_not_of("0123456789+-x:/.,% s\n") == std::string::npos;
}

class PlayerLanguage : public gamestart::GameStart {};
class JapaneseStart : public gamestart::GameStart, public ::testing::WithParamInterface<Path> {};

// A start in Japanese: the profile is read about half a second after the screens were built (the
// loading path's home screen, the play screen of --level and --challenge, and a second start from
// a data folder with saved progress); from the frame it is read on, every text drawn is Japanese,
// the marquee included, with the yen sign.
TEST_P(JapaneseStart, DrawsOnlyJapaneseFromTheFrameTheProfileArrives) {
    const Path path = GetParam();
    Host("ja", "jp");
    Start(path);
    ASSERT_TRUE(builtBeforeProfile) << "the profile must arrive after the screens are built";
    ASSERT_TRUE(FramesUntil(120, [] { return GameData::DataSet(); }));
    Run(1.5);
    EXPECT_EQ(GameData::GetLanguage(), "ja");
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(Offending([](const std::string& t) { return OnlyKeptLatin(t); }), "");
    if (path == Path::Level || path == Path::Challenge) {
        bool yen = false;
        for (const auto& [text, frame] : seen) yen = yen || text.find("\u00A5") != std::string::npos;
        EXPECT_TRUE(yen) << "the marquee's first pass shows the currency";
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, JapaneseStart,
                         ::testing::Values(Path::Loading, Path::Level, Path::Challenge, Path::SecondStart),
                         [](const ::testing::TestParamInfo<Path>& p) {
                             return std::string(p.param == Path::Loading     ? "Loading"
                                                : p.param == Path::Level     ? "Level"
                                                : p.param == Path::Challenge ? "Challenge"
                                                                             : "SecondStart");
                         });

// The pseudo-language through the real flow: loading, home, start, level 1 and its endings, a
// pop-up from each bar on level 2, a loss by hearts and by time; every text drawn is pseudo text
// or one of the few things that stay as they are.
TEST_F(PlayerLanguage, ThePseudoLanguageReachesEveryTextOfTheFlow) {
    Host("qps", "us");
    Start(Path::Loading);
    ASSERT_TRUE(FramesUntil(120, [] { return GameData::DataSet(); }));
    Run(1.0);
    ASSERT_TRUE(home->IsOpen());
    // The level's number is part of its text, inside the brackets.
    EXPECT_EQ(home->levelTxt->text, "[Ļéṽéļ 1 ··]");
    EXPECT_EQ(home->challengeTxt->text, "[Ļéṽéļ 20 ··]");
    Tap(home->startGameBtn->Owner());
    Autoplay();
    ASSERT_TRUE(FramesUntil(60 * 5, [] { return GameData::Get().PassCount == 2; }));

    // Level 2: the spin guide leads to the wheel; then the theme and settings pop-ups of the
    // head bar and a prop offer of the bottom bar.
    auto* guide = NodeManager::GetUI<game::ClickMaskNode>();
    ASSERT_TRUE(FramesUntil(60 * 5, [&] { return guide->IsShow(); }));
    Run(0.5);
    Tap(guide->Target()->Owner());
    auto* spin = NodeManager::GetUI<game::SpinNode>();
    ASSERT_TRUE(FramesUntil(60, [&] { return spin->IsShow(); }));
    Run(0.6);
    Tap(spin->closeBtn->Owner());
    Run(0.6);
    Tap(hud.Head->themeBtn->Owner());
    auto* theme = NodeManager::GetUI<game::ThemeNode>();
    ASSERT_TRUE(FramesUntil(60, [&] { return theme->IsShow(); }));
    Run(0.6);
    Tap(theme->closeBtn->Owner());
    Run(0.6);
    Tap(hud.Head->settingBtn->Owner());
    auto* settings = NodeManager::GetUI<game::SettingNode>();
    ASSERT_TRUE(FramesUntil(60, [&] { return settings->IsShow(); }));
    Run(0.6);
    Tap(settings->closeBtn->Owner());
    Run(0.6);
    GameData::Get().HintPropCount = 0;
    Tap(hud.Bottom->tipsBtn->Owner());
    auto* prop = NodeManager::GetUI<game::PropNode>();
    ASSERT_TRUE(FramesUntil(60, [&] { return prop->IsShow(); }));
    Run(0.6);
    Tap(prop->closeBtn->Owner());
    Run(0.6);

    // Lost by hearts, revived, won; then the countdown runs out on level 3.
    Autoplay(1, true);
    ASSERT_TRUE(FramesUntil(60 * 5, [] { return GameData::Get().PassCount == 3; }));
    ASSERT_TRUE(FramesUntil(60 * 5, [] { return game::ArrowGameManager::Instance()->Lines().size() > 0; }));
    Run(1.0);
    hud.Head->TimeUp();
    auto* timeUp = NodeManager::GetUI<game::TimeUpNode>();
    ASSERT_TRUE(FramesUntil(60, [&] { return timeUp->IsShow(); }));
    Run(1.0);

    bool sawGameOver = false, sawTimeUp = false;
    const std::string gameOver = game::StringKey::GetWord("GameOver"),
                      timeUpTitle = game::StringKey::GetWord("TimeUp");
    for (const auto& [text, frame] : seen) {
        sawGameOver = sawGameOver || text == gameOver;
        sawTimeUp = sawTimeUp || text == timeUpTitle;
    }
    EXPECT_TRUE(sawGameOver && sawTimeUp) << "both loss screens were drawn";
    EXPECT_EQ(gameOver, "[Ĝåɱé Öṽéŕ ····]");
    const std::string money = GameData::Get().MoneyChar;
    EXPECT_EQ(Offending([&](const std::string& t) { return PseudoOrAllowed(t, money); }), "");
}

}  // namespace
