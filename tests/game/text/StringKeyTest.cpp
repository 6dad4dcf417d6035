/*
 * Checks the string table and the lookups built on it against the shipped assets, then against
 * small broken files written to a temporary directory. The fixture points the resource root at the
 * source assets and reloads the table, and a test picks its language by handing GameData a fake
 * user profile. GetWord then reads that language and the currency sign from GameData. The table,
 * the resource root, GameData and the list of unknown keys are shared by the whole process, so the
 * tests put back or clear what they change.
 */
#include "game/text/StringKey.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "engine/resources/Resources.h"
#include "game/economy/IUserProfileSource.h"
#include "game/text/LanguageKey.h"
#include "tests/game/TestSupport.h"

using game::GameData;
using game::StringKey;
using testsupport::LogCapture;
using testsupport::PrefsTest;

namespace {

// The order counts as well as the content, because the list is compared as a vector with
// StringKey::Keys(). A new key belongs at the same position here as in the table.
const char* const ExpectedKeys[] = {
    "Withdraw",
    "Claim",
    "ClaimX2",
    "Setting",
    "PrivacyPolicy",
    "TermsOfUse",
    "Congratulation",
    "Feedback",
    "Question1",
    "Question2",
    "Answer1",
    "Answer2",
    "Answer3",
    "Submit",
    "FillFeedback",
    "Stage",
    "Themes",
    "OnlineReward",
    "GuidePigTxt",
    "GuideSpinTxt",
    "GuideBallTxt",
    "NoAdTips",
    "Sound",
    "Music",
    "Vibrate",
    "NextLevel",
    "EarnMoreToWithdraw",
    "SpinTips",
    "Spin",
    "GameGuideTitle",
    "Step1",
    "PlayAndSpinForRewards",
    "Step2",
    "ReadyToEarnMoney",
    "DmManagerDes",
    "TapToMove",
    "WatchAdToRevive",
    "GameOver",
    "Continue",
    "Restart",
    "TimeUp",
    "TapArrowToRemove",
    "Completed",
    "Close",
    "Free",
    "Hint",
    "Eraser",
    "HelperLine",
    "Hard",
    "SuperHard",
    "Nightmare",
    "PinchOutToZoom",
    "RateUs",
    "RateUsPrompt",
    "ThankYouForReview",
    "FeedbackThanks",
    "LockedChallengeTips",
    "Home",
    "Challenge",
    "ContinueForFreeWithLives",
    "LevelCompletionPercent",
    "OneHitKill",
    "LevelMetadataLabels",
    "TimeLabel",
    "LevelLabel",
    // Added by the game: the tip when progress cannot be saved.
    "SaveFailedTips",
    // Added so the calendar and the desktop ad stand-in read in the player's language.
    "Month1",
    "Month2",
    "Month3",
    "Month4",
    "Month5",
    "Month6",
    "Month7",
    "Month8",
    "Month9",
    "Month10",
    "Month11",
    "Month12",
    "Week1",
    "Week2",
    "Week3",
    "Week4",
    "Week5",
    "Week6",
    "Week7",
    "CalendarTitle",
    "AdTitle",
    "AdBody",
    // The praise over the board after a quick run of lines.
    "Good",
    // The hold-to-preview switch and the key list's lines for the focus keys.
    "HoldToPreview",
    "HelpKeyArrows",
    "HelpKeyEnter",
    "HelpKeyShift",
    "HelpKeyTab",
    "HelpKeyZoom",
    "HelpKeyBack",
    "HelpKeyList",
    // The level with its number, as one text.
    "LevelNumber",
};

// Placeholders ({n}) and colour tags in a text, sorted: they may move within a sentence.
std::vector<std::string> Markers(const std::string& text) {
    // Matches a brace pair with no brace inside it, and opening or closing colour tags.
    // "<color=#2DD300>{0}{1}</color>" gives four markers: the tag, {0}, {1} and the closing tag.
    // The pattern is static so that it is compiled once and not for every text.
    static const std::regex marker(R"(\{[^{}]*\}|</?color[^>]*>)");
    std::vector<std::string> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), marker); it != std::sregex_iterator(); ++it)
        out.push_back(it->str());
    std::sort(out.begin(), out.end());
    return out;
}
// Catches what Markers cannot see: a translation with a stray "{0" yields no marker for it, but
// its count of opening braces is one higher than in English.
size_t CountOf(const std::string& s, char c) {
    return static_cast<size_t>(std::count(s.begin(), s.end(), c));
}

// The country stays "in" whatever the language, so the currency sign does not change when a test
// switches languages.
class FakeProfile : public game::IUserProfileSource {
public:
    explicit FakeProfile(std::string language) : _language(std::move(language)) {}
    std::optional<game::UserProfile> GetUserInfo() override {
        game::UserProfile p;
        p.Language = _language;
        p.Country = "in";
        return p;
    }

private:
    std::string _language;
};

}  // namespace

class StringKeyTest : public PrefsTest {
protected:
    void SetUp() override {
        PrefsTest::SetUp();
        // The root has to be set before the first lookup, since the table is read from whatever
        // root is current at that time.
        engine::Resources::SetRoot(CLEARWAY_SOURCE_ASSETS);
        StringKey::Reload();
    }
    void TearDown() override {
        // Drops the table a test has loaded, perhaps from its own directory, so that the next
        // lookup reads afresh.
        StringKey::Reload();
        engine::Resources::SetRoot("assets");
        PrefsTest::TearDown();
    }
    // Makes the given code the current language for the GetWord calls that follow. It can be
    // called repeatedly within a test, because GameData is reset before it takes the new profile.
    void UseLanguage(const std::string& language) {
        profile = std::make_unique<FakeProfile>(language);
        GameData::Reset();
        // GameData is given a raw pointer, so the fixture keeps ownership and the profile lives on
        // after this call. The source must be set before SetData, which fills the data from it.
        GameData::SetProfileSource(profile.get());
        GameData::SetData();
    }
    std::unique_ptr<FakeProfile> profile;
};

TEST_F(StringKeyTest, TheTableHasEveryKeyInEveryLanguageWithTheSameMarkers) {
    EXPECT_EQ(StringKey::Keys(), std::vector<std::string>(std::begin(ExpectedKeys), std::end(ExpectedKeys)));
    for (const auto& key : StringKey::Keys()) {
        const auto* texts = StringKey::AllTranslations(key);
        // ASSERT and not EXPECT, because the pointer is dereferenced right below.
        ASSERT_NE(texts, nullptr);
        // The equal size together with the search for each language below means that the entry
        // holds exactly the listed languages, with no extra code.
        EXPECT_EQ(texts->size(), StringKey::Languages.size()) << key;
        const std::string& en = texts->at("en");
        for (auto lang : StringKey::Languages) {
            auto it = texts->find(lang);
            ASSERT_NE(it, texts->end()) << key << " has no " << lang;
            const std::string& t = it->second;
            EXPECT_FALSE(t.empty()) << key << " " << lang;
            // Compared as sorted lists, so a translation may reorder its placeholders but may not
            // drop, double or rename one.
            EXPECT_EQ(Markers(t), Markers(en)) << key << " " << lang << ": " << t;
            EXPECT_EQ(CountOf(t, '{'), CountOf(en, '{')) << key << " " << lang;
            EXPECT_EQ(CountOf(t, '}'), CountOf(en, '}')) << key << " " << lang;
            EXPECT_EQ(CountOf(t, '<'), CountOf(en, '<')) << key << " " << lang;
        }
    }
}

TEST_F(StringKeyTest, GivenTextsStandAndTheTwoTyposAreMended) {
    const auto& noAd = *StringKey::AllTranslations("NoAdTips");
    // The comparator std::less<> is part of the map's type, and the two maps can be compared with
    // == only when their types agree.
    const std::map<std::string, std::string, std::less<>> expected{
        {"en", "AD is not ready,please try again later"},
        {"in", "Iklan telah gagal, coba lagi nanti"},
        {"pt", "O carregamento da publicidade falhou"},
        {"ru", "Реклама не готова, пожалуйста, попробуйте позже"},
        {"ko", "광고가 준비되지 않았습니다. 나중에 다시 시도하세요"},
        {"ja", "広告が準備できていません。後で再試行してください"},
        {"de", "Die Werbung ist nicht bereit, bitte versuche es später erneut"},
        {"hi", "विज्ञापन तैयार नहीं है, कृपया बाद में पुनः प्रयास करें"},
        {"es", "El anuncio no está listo, por favor inténtalo más tarde"},
    };
    // Compares the whole map, so a changed text, a lost language and an added one all fail here.
    EXPECT_EQ(noAd, expected);
    EXPECT_EQ(StringKey::AllTranslations("GuideSpinTxt")->at("en"), "Complete 3 levels to get a lucky spin");
    EXPECT_EQ(StringKey::AllTranslations("Question1")->at("en"), "1.What kind of trouble do you have?");
    EXPECT_EQ(StringKey::AllTranslations("ReadyToEarnMoney")->at("en"), "Ready to earn money !");
}

TEST_F(StringKeyTest, GetWordFormatsInTheCurrentLanguage) {
    // A key that is not in the table comes back as its own text, with or without arguments.
    EXPECT_EQ(StringKey::GetWord("Missing", "", ""), "Missing");
    EXPECT_EQ(StringKey::GetWord("Normal"), "Normal");

    UseLanguage("en");  // country "in": the rupee sign
    EXPECT_EQ(GameData::Get().MoneyChar, "\u20B9");
    EXPECT_EQ(StringKey::GetWord("EarnMoreToWithdraw", "5", "100"),
              "Earn <color=#2DD300>\u20B95</color> more to withdraw <color=#2DD300>\u20B9100</color>!");
    EXPECT_EQ(StringKey::GetWord("SpinTips", "3", ""), "3 Free Times");
    // One shared instance per distinct text.
    EXPECT_EQ(&StringKey::GetWord("SpinTips", "3", ""), &StringKey::GetWord("SpinTips", "3", ""));

    UseLanguage("id");  // not a table code: English
    EXPECT_EQ(StringKey::GetWord("Claim"), "Claim");
    // Here "in" is the table's language code for Indonesian. The profile's country is also "in",
    // but that value is separate and selects the rupee sign.
    UseLanguage("in");
    EXPECT_EQ(StringKey::GetWord("Claim"), "Klaim");
    UseLanguage("hi");
    // The Hindi sentence names the second amount first, so this also shows that arguments are
    // placed by their number and not by their position in the text.
    EXPECT_EQ(StringKey::GetWord("EarnMoreToWithdraw", "5", "100"),
              "<color=#2DD300>\u20B9100</color> निकालने के लिए <color=#2DD300>\u20B95</color> और कमाएँ!");
}

TEST_F(StringKeyTest, FormattingLeavesUnknownBracesAlone) {
    // Just {0}, {1} and {2} are replaced. {3} is out of range, and {0:N2} and {-1} are not plain
    // indexes, so they stay as written. Doubled braces are no escape: in {{1}} the inner {1}
    // becomes a and the outer pair remains, giving {a}. A placeholder may occur twice.
    const std::pair<const char*, const char*> cases[] = {
        {"{0}{1}{2}", "$ab"}, {"{3} {1}", "{3} a"}, {"{ {1", "{ {1"},   {"}{", "}{"},     {"{{1}}", "{a}"},
        {"{0:N2}", "{0:N2}"}, {"{-1}", "{-1}"},     {"end {", "end {"}, {"{1}{1}", "aa"}, {"", ""},
    };
    for (const auto& [text, shown] : cases) EXPECT_EQ(StringKey::Format(text, "$", "a", "b"), shown) << text;
}

TEST_F(StringKeyTest, AMissingOrDamagedFileShowsKeysAndIsLoggedOnce) {
    auto root = testsupport::UniqueTempDir("strings");
    engine::Resources::SetRoot(root);
    // Three kinds of failure in turn: no file at all, JSON cut off in the middle, and valid JSON
    // whose top level is an array and not an object. The cast gives the null the same type as the
    // literals, without which the list's element type could not be deduced.
    for (const char* content : {static_cast<const char*>(nullptr), "{\"Claim\": {\"en\": \"Cla", "[1,2]"}) {
        if (content) {
            std::filesystem::create_directories(root / "Strings");
            std::ofstream(root / "Strings/strings.json") << content;
            // The path stays the same while its content changes, so cached content from the
            // previous round must go before the reload.
            engine::Resources::ClearCache();
        }
        StringKey::Reload();
        // The capture starts after Reload and still sees the error, so loading happens at the
        // first lookup and not inside Reload.
        LogCapture log;
        EXPECT_EQ(StringKey::GetWord("Claim"), "Claim");
        EXPECT_EQ(StringKey::GetWord("NoAdTips"), "NoAdTips");
        EXPECT_TRUE(StringKey::Keys().empty());
        // Three calls above need the table, yet one error is expected: a failed load is not
        // reported again by later lookups.
        EXPECT_EQ(log.Count(engine::log::Level::Error), 1) << (content ? content : "(missing)");
    }
    // An entry without English is skipped; the others stand.
    std::ofstream(root / "Strings/strings.json") << R"({"A": {"de": "x"}, "B": {"en": "b"}, "C": 5})";
    engine::Resources::ClearCache();
    StringKey::Reload();
    LogCapture log;
    // A has no English text and C is a number, not an object, so B is the one entry left.
    EXPECT_EQ(StringKey::Keys(), std::vector<std::string>{"B"});
    EXPECT_EQ(StringKey::GetWord("A"), "A");
    // Both skipped entries are named in a single message, not in one message each.
    EXPECT_EQ(log.Containing("A, C"), 1);
    std::filesystem::remove_all(root);
}

TEST_F(StringKeyTest, SceneTextsFillOnceWhenTheyStart) {
    // The language must be set before Start, because the label looks up its text at that moment.
    UseLanguage("de");
    std::string shown = "placeholder";
    game::LanguageKey label{"Close", &shown};
    label.Start();
    EXPECT_EQ(shown, "Schließen");
    std::string untouched = "as set";
    game::LanguageKey empty{"", &untouched};
    // An empty key means there is nothing to look up, so the text already shown is kept.
    empty.Start();
    EXPECT_EQ(untouched, "as set");

    game::LanguageKeyTest tester;
    // EN maps to the country "us", and so does 42, a value outside the enumerators, which takes
    // the default.
    for (auto [type, code] : {std::pair{game::LanguageKeyTest::Country::JP, "jp"},
                              std::pair{game::LanguageKeyTest::Country::IN, "in"},
                              std::pair{game::LanguageKeyTest::Country::EN, "us"},
                              std::pair{static_cast<game::LanguageKeyTest::Country>(42), "us"}}) {
        tester.keyType = type;
        auto found = tester.DoSomething({&label, &empty});
        // Both labels are returned, including the one with the empty key.
        EXPECT_EQ(found.size(), 2u);
        EXPECT_EQ(GameData::Get().Country.Value(), code);
    }
}

TEST_F(StringKeyTest, ThePseudoLanguageAccentsEnglishAndPadsItByFortyPercent) {
    // The padding is one dot for each 0.4 of a letter, rounded up, and counts letters alone: Hint
    // has 4, so 1.6 becomes 2 dots; Free Times has 9, so 3.6 becomes 4; Two and lines have 8, so
    // 3.2 becomes 4. Digits, punctuation, spaces, line breaks, tags and placeholders add nothing.
    // An empty text gets the brackets but no padding.
    const std::pair<const char*, const char*> cases[] = {
        {"Hint", "[Ĥîñţ ··]"},
        {"{1} Free Times", "[{1} Ƒŕéé Ţîɱéš ····]"},  // placeholders are kept and not counted
        {"Earn <color=#2DD300>{0}{1}</color> more", "[Éåŕñ <color=#2DD300>{0}{1}</color> ɱöŕé ····]"},
        {"Two\nlines", "[Ţŵö\nļîñéš ····]"},
        {"1.What?", "[1.Ŵĥåţ? ··]"},
        {"", "[]"},
        {"AZaz", "[ÅŽåž ··]"},
    };
    for (const auto& [english, pseudo] : cases) EXPECT_EQ(StringKey::Pseudo(english), pseudo) << english;

    UseLanguage("qps");
    EXPECT_EQ(StringKey::GetWord("Hint"), "[Ĥîñţ ··]");
    EXPECT_EQ(StringKey::GetWord("SpinTips", "3", ""), "[3 Ƒŕéé Ţîɱéš ····]");
    // Made on lookup: the table keeps its nine languages.
    EXPECT_FALSE(StringKey::AllTranslations("Hint")->contains("qps"));
}

TEST_F(StringKeyTest, AnUnknownKeyShowsItselfAndIsLoggedAndListedOnce) {
    // The list outlives a single test, so keys that other tests looked up in vain are cleared
    // before counting.
    StringKey::ClearUnknownKeys();
    LogCapture log;
    EXPECT_EQ(StringKey::GetWord("Level"), "Level");
    EXPECT_EQ(StringKey::GetWord("Level"), "Level");
    EXPECT_EQ(StringKey::GetWord("Hint"), "Hint");
    // Two failed lookups of the same key give one entry, and the known key Hint gives none.
    EXPECT_EQ(StringKey::UnknownKeys(), std::vector<std::string>{"Level"});
    // The quotes are part of the search, so a message about a longer key such as LevelNumber would
    // not match.
    EXPECT_EQ(log.Containing("\"Level\""), 1);
    StringKey::ClearUnknownKeys();
}

TEST_F(StringKeyTest, CalendarWordsFollowEachLanguagesOrder) {
    const std::pair<const char*, const char*> cases[] = {{"en", "March 2026"},
                                                         {"ja", "2026年3月"},
                                                         {"ko", "2026년 3월"},
                                                         {"es", "Marzo de 2026"},
                                                         {"de", "März 2026"}};
    for (const auto& [language, title] : cases) {
        UseLanguage(language);
        // The month word is looked up first, in the same language, and passed as {1} with the year
        // as {2}. The title text decides the order: English puts the month first, Japanese and
        // Korean the year.
        EXPECT_EQ(StringKey::GetWord("CalendarTitle", StringKey::GetWord("Month3"), "2026"), title)
            << language;
    }
}
