/*
 * Checks how typed values and lists are encoded in the preferences store, and what a read returns
 * when the entry is absent, of another kind or damaged. Tests write through LocalDataManager and
 * inspect the raw entry with PrefsStore, or plant a raw entry and read it back, so each direction
 * is held to the stored form. Scalar reads fall back to the caller's default. List reads use their
 * default only for an absent key, and log an error for damaged text or wrong elements.
 */
#include "game/save/LocalDataManager.h"

#include <gtest/gtest.h>

#include "game/save/PrefsStore.h"
#include "game/save/StringPool.h"
#include "tests/game/TestSupport.h"

using game::LocalDataManager;
using game::PrefsStore;
using testsupport::LogCapture;
using testsupport::PrefsTest;

namespace {
// True when a call to SetValue with a T compiles. The refusal has to be part of SetValue's
// declaration, such as a constraint or a deleted overload; an error inside its body would break
// the build instead of making this false.
template <class T>
concept Storable = requires(T v) {
    LocalDataManager::SetValue("k", v);
};
}  // namespace

// A value of a type the store cannot hold is a compile error, not a write lost without a word.
static_assert(Storable<float> && Storable<int32_t> && Storable<bool> && Storable<int64_t>);
static_assert(Storable<std::string> && Storable<const char*> && Storable<std::string_view>);
// These types would convert implicitly to one that can be stored, for example short to int32_t or
// nullptr to const char*, so they are refused only while SetValue blocks such conversions.
static_assert(!Storable<double> && !Storable<short> && !Storable<unsigned> && !Storable<uint64_t>);
static_assert(!Storable<long double> && !Storable<char> && !Storable<std::nullptr_t>);

class LocalDataManagerTest : public PrefsTest {};

TEST_F(LocalDataManagerTest, ScalarsAreEncodedAsTheTableSays) {
    LocalDataManager::SetValue("f", 2.5f);
    LocalDataManager::SetValue("i", int32_t{-3});
    LocalDataManager::SetValue("s", std::string("text"));
    LocalDataManager::SetValue("lit", "literal");  // a literal is a string, never a bool
    LocalDataManager::SetValue("b", true);
    // This is -(2^53 + 1), which a double cannot hold exactly, so a detour through floating point
    // would change the last digit.
    LocalDataManager::SetValue("l", int64_t{-9007199254740993});
    // A null pointer of an accepted type compiles but writes nothing, as the HasKey check below
    // shows.
    LocalDataManager::SetValue("null", static_cast<const char*>(nullptr));

    EXPECT_EQ(PrefsStore::GetFloat("f"), 2.5f);
    EXPECT_EQ(PrefsStore::GetInt("i"), -3);
    EXPECT_EQ(PrefsStore::GetString("s"), "text");
    EXPECT_EQ(PrefsStore::GetString("lit"), "literal");
    EXPECT_EQ(PrefsStore::GetInt("b"), 1);
    EXPECT_EQ(PrefsStore::GetString("l"), "-9007199254740993");
    EXPECT_FALSE(PrefsStore::HasKey("null"));

    EXPECT_EQ(LocalDataManager::GetValue<int64_t>("l", 0), -9007199254740993);
    EXPECT_EQ(LocalDataManager::GetValue<std::string>("lit", ""), "literal");
    EXPECT_EQ(LocalDataManager::GetValue<float>("f", 0), 2.5f);
}

TEST_F(LocalDataManagerTest, BooleansReadTrueOnlyForOne) {
    EXPECT_TRUE(LocalDataManager::GetValue<bool>("b", true));
    EXPECT_FALSE(LocalDataManager::GetValue<bool>("b", false));
    EXPECT_FALSE(PrefsStore::HasKey("b"));  // a read never writes the default
    LocalDataManager::SetValue("b", false);
    EXPECT_FALSE(LocalDataManager::GetValue<bool>("b", true));
    // The entry exists, so the default of true does not apply, and 2 is not 1, so the result is
    // false.
    PrefsStore::SetInt("b", 2);
    EXPECT_FALSE(LocalDataManager::GetValue<bool>("b", true));
}

TEST_F(LocalDataManagerTest, Int64TextThatDoesNotParseGivesTheDefault) {
    struct Case {
        const char* text;
        int64_t expected;
    };
    // The whole text must be a plain decimal number: a leading space, a plus sign, an exponent or
    // trailing letters all give the default. The largest int64 is accepted, and one more gives 99
    // instead of being clamped.
    for (const Case& c :
         {Case{"-5", -5}, Case{"12x", 99}, Case{"", 99}, Case{" 5", 99}, Case{"+5", 99},
          Case{"9223372036854775807", INT64_MAX}, Case{"9223372036854775808", 99}, Case{"1e3", 99}}) {
        PrefsStore::SetString("l", c.text);
        EXPECT_EQ(LocalDataManager::GetValue<int64_t>("l", 99), c.expected) << c.text;
    }
    EXPECT_EQ(LocalDataManager::GetValue<int64_t>("absent", 7), 7);
}

TEST_F(LocalDataManagerTest, ReadingAsAnotherKindGivesTheDefault) {
    // The entry is stored as an int, and reads do not convert between kinds: a float read gives
    // 1.5, not 3.0. An int64 read expects text, so it gives its default too.
    LocalDataManager::SetValue("n", int32_t{3});
    EXPECT_EQ(LocalDataManager::GetValue<float>("n", 1.5f), 1.5f);
    EXPECT_EQ(LocalDataManager::GetValue<std::string>("n", "d"), "d");
    EXPECT_EQ(LocalDataManager::GetValue<int64_t>("n", 4), 4);
    LocalDataManager::SetValue("x", 3.0f);
    EXPECT_EQ(LocalDataManager::GetValue<int32_t>("x", 8), 8);
}

TEST_F(LocalDataManagerTest, UnsupportedReadTypeLogsThroughTheConditionalLogger) {
    {
        // The inner scope ends this capture before the second one starts, so the later count of
        // one line covers only the second read.
        LogCapture log;
        EXPECT_EQ(LocalDataManager::GetValue<double>("k", 2.5), 2.5);
        EXPECT_TRUE(log.lines.empty());  // PrintLog is off
    }
    // The flag decides only whether the message is logged; the default is returned in both cases.
    game::GameData::Get().PrintLog = true;
    LogCapture log;
    EXPECT_EQ(LocalDataManager::GetValue<double>("k", 2.5), 2.5);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].text, "Unsupported type: double");
    EXPECT_EQ(log.lines[0].level, engine::log::Level::Error);
}

TEST_F(LocalDataManagerTest, GetListFollowsTheParseRules) {
    struct Case {
        const char* stored;  // nullptr: key absent
        const char* defaultJson;
        std::vector<int32_t> expected;
        int errors;
    };
    // An empty stored text gives an empty list even with "[5]" as the default, because the default
    // is for an absent key only. An object or null also gives an empty list without an error, as
    // does a default that does not parse. Broken text and elements of the wrong type or out of the
    // int32 range log one error each.
    const Case cases[] = {
        {"  [ 1 , 2,3 ]", "[]", {1, 2, 3}, 0},
        {"{\"a\":1}", "[]", {}, 0},
        {"null", "[]", {}, 0},
        {"", "[5]", {}, 0},
        {"   ", "[]", {}, 0},
        {"[1,", "[]", {}, 1},
        {"[1] trailing", "[]", {}, 1},
        {nullptr, "[]", {}, 0},
        {nullptr, "[5]", {5}, 0},
        {nullptr, "oops", {}, 0},
        // The JSON library would convert these silently; each is a wrong element type.
        {"[1.5]", "[]", {}, 1},
        {"[true]", "[]", {}, 1},
        {"[3000000000]", "[]", {}, 1},
        {"[-2147483649]", "[]", {}, 1},
        {"[\"1\"]", "[]", {}, 1},
        {"[null]", "[]", {}, 1},
        {"[[1]]", "[]", {}, 1},
        {"[-2147483648,2147483647]", "[]", {INT32_MIN, INT32_MAX}, 0},
    };
    for (const Case& c : cases) {
        // Removes the entry of the previous row, so that a row with nullptr really sees an absent
        // key.
        PrefsStore::DeleteKey("list");
        if (c.stored) PrefsStore::SetString("list", c.stored);
        LogCapture log;
        EXPECT_EQ(LocalDataManager::GetList<int32_t>("list", c.defaultJson), c.expected)
            << (c.stored ? c.stored : "(absent)");
        EXPECT_EQ(log.Count(engine::log::Level::Error), c.errors) << (c.stored ? c.stored : "(absent)");
        // c.stored is joined into a string here, so a row with a null stored text must expect 0
        // errors.
        if (c.errors) {
            std::string expected = std::string("解析列表失败 Key: list, Content: ") + c.stored + ", Error: ";
            // rfind from position 0 tests for a prefix, which leaves the error detail after it
            // open.
            EXPECT_EQ(log.lines.at(0).text.rfind(expected, 0), 0u) << log.lines.at(0).text;
        }
        // The damaged text stays until the next save.
        if (c.stored) {
            EXPECT_EQ(PrefsStore::GetString("list"), c.stored);
        }
    }
}

TEST_F(LocalDataManagerTest, ListsOfEachElementTypeRoundTripCompactly) {
    LocalDataManager::SetList<int32_t>("ints", {0, 3, 7});
    EXPECT_EQ(PrefsStore::GetString("ints"), "[0,3,7]");
    // Each float is written as short text that reads back to the same float: 0.1 and not the
    // longer digits of its double value. A whole number keeps its ".0".
    LocalDataManager::SetList<float>("floats", {0.1f, -2.0f, 1e-7f});
    EXPECT_EQ(PrefsStore::GetString("floats"), "[0.1,-2.0,1e-07]");
    EXPECT_EQ(LocalDataManager::GetList<float>("floats", "[]"), (std::vector<float>{0.1f, -2.0f, 1e-7f}));
    // The quote and the non-ASCII text check that escaping and UTF-8 survive the round trip.
    LocalDataManager::SetList<std::string>("strs", {"a\"b", "日本"});
    EXPECT_EQ(LocalDataManager::GetList<std::string>("strs", "[]"),
              (std::vector<std::string>{"a\"b", "日本"}));
    LocalDataManager::SetList<bool>("bools", {true, false});
    EXPECT_EQ(PrefsStore::GetString("bools"), "[true,false]");
    EXPECT_EQ(LocalDataManager::GetList<bool>("bools", "[]"), (std::vector<bool>{true, false}));
    LocalDataManager::SetList<int64_t>("longs", {INT64_MIN, 5});
    EXPECT_EQ(LocalDataManager::GetList<int64_t>("longs", "[]"), (std::vector<int64_t>{INT64_MIN, 5}));
    // Integer elements are fine in a float list, and ints in an int64 list.
    PrefsStore::SetString("mixed", "[1,2.5]");
    EXPECT_EQ(LocalDataManager::GetList<float>("mixed", "[]"), (std::vector<float>{1.0f, 2.5f}));
}

TEST_F(LocalDataManagerTest, AListThatCannotBeSavedIsLoggedAndTheOldEntryKept) {
    LocalDataManager::SetList<float>("f", {1.0f});
    LocalDataManager::SetList<std::string>("s", {"ok"});
    LogCapture log;
    // JSON has no form for NaN, and the bytes in the next list are not valid UTF-8, so neither
    // list can be encoded. Each failure logs one error and leaves the earlier entry in place.
    LocalDataManager::SetList<float>("f", {std::numeric_limits<float>::quiet_NaN()});
    LocalDataManager::SetList<std::string>("s", {"\xff\xfe not utf-8"});
    ASSERT_EQ(log.Count(engine::log::Level::Error), 2);
    EXPECT_EQ(log.lines[0].text.rfind("保存列表失败 Key: f, Error: ", 0), 0u);
    EXPECT_EQ(log.lines[1].text.rfind("保存列表失败 Key: s, Error: ", 0), 0u);
    EXPECT_EQ(PrefsStore::GetString("f"), "[1.0]");
    EXPECT_EQ(PrefsStore::GetString("s"), "[\"ok\"]");
}

TEST(StringPoolTest, EqualTextsShareOneInstance) {
    std::string a = "pooled text";
    // Joined at run time, so a and b are separate strings with equal text, and equal addresses
    // below can come only from the pool.
    std::string b = std::string("pooled ") + "text";
    const std::string& x = game::StringPool::Intern(a);
    const std::string& y = game::StringPool::Intern(b);
    EXPECT_EQ(&x, &y);
    EXPECT_EQ(x, a);
    EXPECT_NE(&game::StringPool::Intern("other"), &x);
}
