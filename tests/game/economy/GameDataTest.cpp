/*
 * Checks the saved game state and the money rules built on it: defaults, storage keys, profile
 * import, country and language, clamping, and conversion between cash and text. The GameDataTest
 * cases share one GameData object; writes go through to PrefsStore, and Restart or Reset makes the
 * next Get load from it again, so the order of store, reset and read matters. The CurrencyTest
 * cases call the conversion functions directly with plain values. Expected log lines are counted
 * by a LogCapture that must exist before the call under test.
 */
#include "game/economy/GameData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/economy/IUserProfileSource.h"
#include "game/save/PrefsStore.h"
#include "tests/game/TestSupport.h"

using game::Decimal;
using game::GameData;
using game::PrefsStore;
using testsupport::LogCapture;
using testsupport::PrefsTest;

namespace {
// Hands out whatever the test put in profile and counts the requests. An empty optional plays a
// host that has no profile to give.
class FakeProfile : public game::IUserProfileSource {
public:
    std::optional<game::UserProfile> profile;
    int calls = 0;
    std::optional<game::UserProfile> GetUserInfo() override {
        ++calls;
        return profile;
    }
};

// The order matters: EveryMemberIsSavedUnderItsOwnName compares this list element by element with
// the members' Key() values, so a new entry goes in the same place in both. The spellings,
// CallengePassLv included, are the stored keys; changing one would orphan values already saved
// under it.
const char* const SavedKeys[] = {
    "IsWhiteBag",       "Country",        "GameBgOn",      "GameMusicOn",     "VibrateOn",
    "TargetCount",      "CashCount",      "AllCashCount",  "PassCount",       "HardPassIndex",
    "CurrentSpinCount", "GetFreeMoney",   "IsRateUs",      "ScaleSizeGuide",  "SkinIndex",
    "SkinList",         "CallengePassLv", "HintPropCount", "EraserPropCount", "HelperLinePropCount",
    "TestWhiteBag",     "IsTest",         "PrintLog",      "SkipAd",          "GuideSpinShown",
    "HoldToPreview",
};
}  // namespace

class GameDataTest : public PrefsTest {};

TEST_F(GameDataTest, FreshInstallReadsDefaultsAndWritesNothing) {
    GameData& g = GameData::Get();
    EXPECT_EQ(g.PassCount.Value(), 1);
    EXPECT_EQ(g.CashCount.Value(), 0.0f);
    EXPECT_EQ(g.HintPropCount.Value(), 1);
    EXPECT_EQ(g.EraserPropCount.Value(), 1);
    EXPECT_EQ(g.HelperLinePropCount.Value(), 1);
    EXPECT_EQ(g.SkinList.Value(), std::vector<int32_t>{0});
    EXPECT_TRUE(g.CallengePassLv.Value().empty());
    EXPECT_TRUE(g.GameBgOn.Value() && g.GameMusicOn.Value() && g.VibrateOn.Value() && g.SkipAd.Value());
    EXPECT_TRUE(g.IsWhiteBag.Value() && g.GetFreeMoney.Value() && g.HoldToPreview.Value());
    EXPECT_FALSE(g.IsTest.Value() || g.PrintLog.Value() || g.IsRateUs.Value() || g.ScaleSizeGuide.Value() ||
                 g.GuideSpinShown.Value());
    EXPECT_EQ(g.Country.Value(), "us");
    EXPECT_EQ(g.CurrentSpinCount.Value(), 1);
    EXPECT_EQ(GameData::CurrentLanguage(), "en");
    EXPECT_EQ(g.AdSource, game::AdSource::Claim);
    EXPECT_TRUE(g.MoneyChar.empty());
    // Runs after all the reads above, so it also proves that reading a default does not store it.
    for (const char* key : SavedKeys) EXPECT_FALSE(PrefsStore::HasKey(key)) << key;
}

TEST_F(GameDataTest, EveryMemberIsSavedUnderItsOwnName) {
    GameData& g = GameData::Get();
    const std::vector<std::string> keys{
        g.IsWhiteBag.Key(),     g.Country.Key(),        g.GameBgOn.Key(),         g.GameMusicOn.Key(),
        g.VibrateOn.Key(),      g.TargetCount.Key(),    g.CashCount.Key(),        g.AllCashCount.Key(),
        g.PassCount.Key(),      g.HardPassIndex.Key(),  g.CurrentSpinCount.Key(), g.GetFreeMoney.Key(),
        g.IsRateUs.Key(),       g.ScaleSizeGuide.Key(), g.SkinIndex.Key(),        g.SkinList.Key(),
        g.CallengePassLv.Key(), g.HintPropCount.Key(),  g.EraserPropCount.Key(),  g.HelperLinePropCount.Key(),
        g.TestWhiteBag.Key(),   g.IsTest.Key(),         g.PrintLog.Key(),         g.SkipAd.Key(),
        g.GuideSpinShown.Key(), g.HoldToPreview.Key(),
    };
    EXPECT_EQ(keys, std::vector<std::string>(std::begin(SavedKeys), std::end(SavedKeys)));

    // Each value differs from its default (12 against 1, "jp" against "us", false against true),
    // so a load that fell back to defaults would be noticed.
    g.PassCount = 12;
    g.CashCount = 4567.0f;
    g.Country = "jp";
    g.VibrateOn = false;
    g.CallengePassLv.Add(200);
    g.SkinList.Add(3);
    // The object is fetched again after the restart instead of going on with g, so the values
    // compared below are those loaded from the store.
    Restart();
    GameData& h = GameData::Get();
    EXPECT_EQ(h.PassCount.Value(), 12);
    EXPECT_EQ(h.CashCount.Value(), 4567.0f);
    EXPECT_EQ(h.Country.Value(), "jp");
    EXPECT_FALSE(h.VibrateOn.Value());
    EXPECT_EQ(h.CallengePassLv.Value(), std::vector<int32_t>{200});
    EXPECT_EQ(h.SkinList.Value(), (std::vector<int32_t>{0, 3}));
    // Pins the stored form: a bool is an int, and a list is bracketed text. Adding 3 to the
    // default list {0} gives "[0,3]".
    EXPECT_EQ(PrefsStore::GetInt("VibrateOn"), 0);
    EXPECT_EQ(PrefsStore::GetString("SkinList"), "[0,3]");
}

TEST_F(GameDataTest, SetDataReadsTheProfileOncePerRun) {
    FakeProfile host;
    host.profile = game::UserProfile{"BR", "pt", 2};
    GameData::SetProfileSource(&host);
    GameData::Get().PrintLog = true;
    LogCapture log;
    GameData::SetData();
    GameData& g = GameData::Get();
    EXPECT_EQ(g.Country.Value(), "BR");  // stored as sent: upper case takes the US rules
    EXPECT_EQ(g.MoneyChar, "$");
    // Shows that country codes are case-sensitive: 3000000 is 300 dollars and reads "300.00" under
    // the US rules, while lower-case "br" would show "1500.00".
    EXPECT_EQ(GameData::GetShowMoneyTxt(3000000), "300.00");
    EXPECT_FALSE(g.IsWhiteBag.Value());  // only exactly 1 counts
    EXPECT_EQ(GameData::GetLanguage(), "pt");
    EXPECT_EQ(log.Containing("user为{country: \"BR\", language: \"pt\", whiteApp: 2}"), 1);

    // The second profile differs in every field, so a second read would show as "in" and "hi" as
    // well as in the call count.
    host.profile = game::UserProfile{"in", "hi", 1};
    GameData::SetData();
    EXPECT_EQ(host.calls, 1);
    EXPECT_EQ(g.Country.Value(), "BR");
    EXPECT_EQ(GameData::GetLanguage(), "pt");
}

// Covers two kinds of gap: a host with no profile at all, and a profile with only WhiteApp filled
// in. In both, the saved country stays and the language is "en".
TEST_F(GameDataTest, SetDataKeepsWhatTheProfileLeavesOut) {
    GameData::Get().Country = "kr";
    // False is the opposite of the default, which makes a kept value visible here and lets
    // WhiteApp 1 visibly turn it to true in the second half.
    GameData::Get().IsWhiteBag = false;
    {
        FakeProfile host;  // no profile at all
        GameData::SetProfileSource(&host);
        GameData::SetData();
        EXPECT_EQ(GameData::Get().Country.Value(), "kr");
        EXPECT_FALSE(GameData::Get().IsWhiteBag.Value());
        EXPECT_EQ(GameData::GetLanguage(), "en");
        EXPECT_EQ(GameData::Get().MoneyChar, "\u20A9");
        // GameData was given a plain pointer to a host that dies at the end of this block, so the
        // pointer is cleared first.
        GameData::SetProfileSource(nullptr);
    }
    // SetData reads the profile once per run; without this reset the second host would not be
    // asked. The country and the flag then come back from the store.
    GameData::Reset();
    FakeProfile host;
    host.profile = game::UserProfile{};
    host.profile->WhiteApp = 1;
    GameData::SetProfileSource(&host);
    GameData::SetData();
    EXPECT_EQ(GameData::Get().Country.Value(), "kr");
    EXPECT_TRUE(GameData::Get().IsWhiteBag.Value());
    EXPECT_EQ(GameData::GetLanguage(), "en");
}

TEST_F(GameDataTest, CountryAndLanguage) {
    GameData& g = GameData::Get();
    g.PrintLog = true;
    g.Country = "";
    {
        LogCapture log;
        EXPECT_EQ(GameData::GetCountry(), "us");
        // Counted straight after the single GetCountry call, so the one line belongs to that call.
        EXPECT_EQ(log.Containing("当前_currentCountry为空,设置为默认值us"), 1);
        EXPECT_EQ(GameData::GetShowMoneyTxt(12345), "1.23");
    }
    EXPECT_EQ(PrefsStore::GetString("Country"), "");  // nothing is stored by the fallback
    GameData::SetCountry("id");
    EXPECT_EQ(GameData::GetCountry(), "id");
    EXPECT_EQ(GameData::GetLanguage(), "en");  // outside test mode: the host's language

    // Test mode switches the source of the language from the host's profile to the country. With
    // "id", GetLanguage gave "en" just above and gives "in" from here on.
    g.IsTest = true;
    // Country code first, expected language second; "in" appears in both roles. A country without
    // an entry of its own, such as "fr" or the upper-case "ID", gives "en".
    const std::pair<const char*, const char*> table[] = {
        {"id", "in"}, {"in", "hi"}, {"ru", "ru"}, {"mx", "es"}, {"br", "pt"}, {"kr", "ko"},
        {"de", "de"}, {"jp", "ja"}, {"us", "en"}, {"fr", "en"}, {"ID", "en"}, {"", "en"},
    };
    for (const auto& [country, language] : table) {
        g.Country = country;
        EXPECT_EQ(GameData::GetLanguage(), language) << country;
    }
}

// The developer console's country choice is saved and brings its currency symbol along.
TEST_F(GameDataTest, AChosenCountryIsSavedWithItsCurrencySymbol) {
    for (auto [code, symbol] : {std::pair{"br", "R$"}, {"in", "\u20B9"}, {"mx", "$"}}) {
        GameData::ChooseCountry(code);
        // Read from the store rather than from GameData, so a choice kept only in memory would
        // fail.
        EXPECT_EQ(PrefsStore::GetString("Country"), code);
        EXPECT_EQ(GameData::Get().MoneyChar, symbol);
    }
}

// All three settings start as true, so a first toggle returns false. ChangeMusicBg flips GameBgOn
// and ChangeMusicEffect flips GameMusicOn, a pairing the names do not make obvious.
TEST_F(GameDataTest, SettingsTogglesReturnTheNewValue) {
    EXPECT_FALSE(GameData::ChangeMusicBg());
    EXPECT_TRUE(GameData::ChangeMusicBg());
    EXPECT_FALSE(GameData::ChangeMusicEffect());
    EXPECT_FALSE(GameData::ChangeVibrate());
    EXPECT_EQ(PrefsStore::GetInt("GameBgOn"), 1);
    EXPECT_EQ(PrefsStore::GetInt("GameMusicOn"), 0);
    EXPECT_EQ(PrefsStore::GetInt("VibrateOn"), 0);
    EXPECT_EQ(GameData::GetMaxReward(), 3000000);
    // Level 11 is the first of the second rank; levels 1 to 10 are rank 1.
    GameData::Get().PassCount = 11;
    EXPECT_EQ(GameData::GetUserLevel(), 2);
}

TEST_F(GameDataTest, DollarTextsForTheHost) {
    GameData& g = GameData::Get();
    g.PrintLog = true;
    // Cash is divided by 10000 and trailing zeros are dropped: 125000 gives "12.5". The float is
    // first cut to seven significant digits, so 123456792 counts as 123456800 and gives
    // "12345.68".
    const std::pair<float, const char*> out[] = {
        {125000.0f, "12.5"}, {0.0f, "0"}, {1.0f, "0.0001"}, {123456792.0f, "12345.68"}, {1e10f, "1000000"},
    };
    for (const auto& [cash, text] : out) {
        g.CashCount = cash;
        EXPECT_EQ(GameData::CastCashCountToMeiYuan(), text) << cash;
    }

    // The current balance is what a rejected text returns, so 777 tells a rejection apart from
    // every value parsed below.
    g.CashCount = 777.0f;
    // Text is multiplied by 10000. Surrounding spaces and a leading sign are accepted, and so is
    // an exponent: "1e12" becomes 1e16.
    const std::pair<const char*, float> in[] = {
        {"12.5", 125000.0f}, {" 3 ", 30000.0f}, {"+0.5", 5000.0f}, {"-5", -50000.0f}, {"1e12", 1e16f},
    };
    for (const auto& [text, cash] : in) EXPECT_EQ(GameData::CastMeiYuanToCashCount(text), cash) << text;
    // Rejected are non-finite words, trailing letters, a decimal comma, hex and numbers that are
    // too large. The size limit applies to both signs and lies above 1e12, which is accepted
    // above, and no higher than 1e13.
    for (const char* bad : {"NaN", "nan", "inf", "1e40", "1e13", "-1e13", "12x", "", "abc", "1,5", "0x10"}) {
        LogCapture log;
        EXPECT_EQ(GameData::CastMeiYuanToCashCount(bad), 777.0f) << bad;
        EXPECT_EQ(log.Containing(std::string("转换出错+----") + bad), 1) << bad;
    }
}

// --- currency ---------------------------------------------------------------------------

struct ConvertCase {
    const char* country;
    float cash;
    // True rounds the last shown digit, false cuts the rest off: 12399 in "us" is 1.2399 and shows
    // as "1.24" or "1.23".
    bool forward;
    const char* shown;
};

TEST(CurrencyTest, ConvertCurrencyTable) {
    // Cash counts ten-thousandths of a dollar, and each country applies its own rate, decimals and
    // separator. For "jp", 3000000 / 10000 x 155 = 46500, shown as "46,500". For "kr" the rate is
    // 1350, so 100 is 13.5 and shows as "14" rounded or "13" cut. A negative amount that rounds to
    // zero loses its sign: -49 shows as "0.00".
    const ConvertCase cases[] = {
        // The edge cases of the currency rules.
        {"us", 100000, true, "10.00"},
        {"us", 12345, true, "1.23"},
        {"us", 12355, true, "1.24"},
        {"us", 12345000, true, "1234.50"},
        {"id", 3000000, true, "3.000.000"},
        {"jp", 3000000, true, "46,500"},
        {"kr", 3000000, true, "405,000"},
        {"in", 3000000, true, "25,500"},
        {"ru", 3000000, true, "30.000"},
        {"br", 3000000, true, "1500.00"},
        {"de", 3000000, true, "300.00"},
        {"mx", 3000000, true, "300.00"},
        {"us", 12399, false, "1.23"},
        {"us", 12399, true, "1.24"},
        // Exact midpoints go away from zero; binary floats would land below them.
        {"us", 50, true, "0.01"},
        {"us", 150, true, "0.02"},
        {"us", 1250, true, "0.13"},
        {"us", 1250, false, "0.12"},
        {"us", 49, true, "0.00"},
        {"kr", 100, true, "14"},
        {"kr", 100, false, "13"},
        {"in", 200, true, "2"},
        {"jp", 10000, true, "155"},
        {"us", -12345, true, "-1.23"},
        {"us", -150, true, "-0.02"},
        {"us", -49, true, "0.00"},
        {"id", 0, true, "0"},
        // Seven significant digits, half to even: 16777215 becomes 16777220.
        {"id", 16777215.0f, true, "16.777.220"},
        {"us", 16777215.0f, true, "1677.72"},
        {"id", 1e10f, true, "10.000.000.000"},
        {"jp", 123456789.0f, true, "1,913,580"},  // 123456800 x 155 / 10000 = 1913580.4
        {"us", 1e-45f, true, "0.00"},
        {"US", 3000000, true, "300.00"},
        {"", 3000000, true, "300.00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(game::ConvertCurrency(c.country, c.cash, c.forward), c.shown)
            << c.country << " " << c.cash << (c.forward ? " round" : " truncate");
    }
    // 3.4028235e38 keeps 3402823 as its seven digits.
    std::string max = game::ConvertCurrency("id", std::numeric_limits<float>::max(), true);
    // The result has 39 digits, far more than a 64-bit integer holds, so grouping and padding must
    // not pass through one.
    EXPECT_EQ(max, "340.282.300.000.000.000.000.000.000.000.000.000.000");
}

// NaN and infinity still get the zero of their own country's format, "0.00" for "us" and "0" for
// "jp", and each call logs one error.
TEST(CurrencyTest, NonFiniteAmountsShowAsZeroAndAreLogged) {
    LogCapture log;
    EXPECT_EQ(game::ConvertCurrency("us", std::nanf(""), true), "0.00");
    EXPECT_EQ(game::ConvertCurrency("jp", std::numeric_limits<float>::infinity(), true), "0");
    EXPECT_EQ(log.Count(engine::log::Level::Error), 2);
}

TEST(CurrencyTest, FloatToDecimalKeepsSevenDigitsHalfToEven) {
    // 16777215 has eight digits and its last 5 is an exact half, so the seventh digit goes from
    // odd 1 to even 2. The literal 9999999.5f is already 10000000 as a float, since floats of that
    // size are whole numbers.
    const std::pair<float, const char*> cases[] = {
        {16777215.0f, "16777220"},
        {0.1f, "0.1"},
        {1234.5f, "1234.5"},
        {-2.5f, "-2.5"},
        {123456789.0f, "123456800"},
        {9999999.5f, "10000000"},
        {1e-45f, "0.000000000000000000000000000000000000000000001401298"},
        {0.0f, "0"},
        {8388609.0f, "8388609"},
        {1.0000001f, "1"},
    };
    for (const auto& [f, text] : cases) EXPECT_EQ(game::Decimal::FromFloat(f)->ToString(), text) << f;
    // NaN has no decimal form and gives an empty optional, so a caller must check before
    // dereferencing as the loop above does.
    EXPECT_FALSE(game::Decimal::FromFloat(std::nanf("")).has_value());
}

TEST(CurrencyTest, TruncateDecimalDropsDigitsTowardZero) {
    // A Decimal is digits and a power of ten, so {12399, -4} is 1.2399 and keeping two places
    // gives {123, -2}. Cutting goes toward zero for negative values too, where rounding down would
    // give -124.
    EXPECT_EQ(game::TruncateDecimal({12399, -4}, 2), (Decimal{123, -2}));
    EXPECT_EQ(game::TruncateDecimal({-12399, -4}, 2), (Decimal{-123, -2}));
    EXPECT_EQ(game::TruncateDecimal({12399, -4}, 0), (Decimal{1, 0}));
    // A negative number of places leaves the value as it is. So does a value with no fraction to
    // cut, like {5, 3}, which is 5000.
    EXPECT_EQ(game::TruncateDecimal({12399, -4}, -1), (Decimal{12399, -4}));
    EXPECT_EQ(game::TruncateDecimal({5, 3}, 2), (Decimal{5, 3}));
    // When no digit survives, the result is zero with the requested exponent, -2, not the original
    // -30.
    EXPECT_EQ(game::TruncateDecimal({5, -30}, 2), (Decimal{0, -2}));
}

// Values the game never writes itself (a hand edit, another version) are brought into range
// when read, with one log line, so no later arithmetic overflows or plays level 0.
TEST_F(GameDataTest, OutOfRangeSavedCountersAreClampedWhenReadWithOneLogLine) {
    struct Case {
        const char* key;
        int32_t saved;
        int32_t read;
    } cases[] = {
        {"PassCount", -5, 1},
        {"PassCount", 0, 1},
        {"PassCount", std::numeric_limits<int32_t>::max(), GameData::MaxPassCount},
        {"PassCount", std::numeric_limits<int32_t>::min(), 1},
        {"AllCashCount", -7, 0},
        {"CurrentSpinCount", std::numeric_limits<int32_t>::max(), GameData::MaxSpinCount},
        {"CurrentSpinCount", -1, 0},
        {"HintPropCount", std::numeric_limits<int32_t>::max(), GameData::MaxPropCount},
        {"HardPassIndex", -3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.saved));
        // Written past GameData straight into the store, then reset, so the bad value is met by
        // the next load. The capture is opened before Get because the clamping happens inside it.
        PrefsStore::SetInt(c.key, c.saved);
        GameData::Reset();
        LogCapture log;
        GameData::Get();
        EXPECT_EQ(PrefsStore::GetInt(c.key), c.read) << "the clamped value is what is kept";
        EXPECT_EQ(log.Count(engine::log::Level::Warning, "clamped"), 1);
        EXPECT_EQ(log.Containing(c.key), 1);
        // A second load from the same store must be silent, which shows that the repaired value
        // was written back and not just corrected in memory.
        GameData::Reset();
        LogCapture again;
        GameData::Get();
        EXPECT_EQ(again.Count(engine::log::Level::Warning), 0) << "in range now";
    }
    // NaN fails every ordering comparison, so a clamp built only on less-than and greater-than
    // would let it through; it has to be read as 0. Together with the bad PassCount it makes two
    // repairs in one load.
    PrefsStore::SetFloat("CashCount", std::numeric_limits<float>::quiet_NaN());
    PrefsStore::SetInt("PassCount", 0);
    GameData::Reset();
    LogCapture log;
    EXPECT_EQ(GameData::Get().CashCount.Value(), 0.0f);
    EXPECT_EQ(GameData::Get().PassCount.Value(), 1);
    EXPECT_EQ(log.Count(engine::log::Level::Warning, "clamped"), 1) << "one line for all";
}

TEST_F(GameDataTest, TheNextLevelSaturatesAtTheLastOne) {
    EXPECT_EQ(GameData::NextPassCount(1), 2);
    EXPECT_EQ(GameData::NextPassCount(GameData::MaxPassCount - 1), GameData::MaxPassCount);
    EXPECT_EQ(GameData::NextPassCount(GameData::MaxPassCount), GameData::MaxPassCount);
    // Adding one to the largest int would overflow, so the limit has to be applied before the
    // addition.
    EXPECT_EQ(GameData::NextPassCount(std::numeric_limits<int32_t>::max()), GameData::MaxPassCount);
    // Below the range the answer is the first level, not -4.
    EXPECT_EQ(GameData::NextPassCount(-5), 1);
}
