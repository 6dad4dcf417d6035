/*
 * Checks how saved values and lists pass a change on: first to memory, then to the preferences
 * store, then to the listeners. Each test changes a wrapper and compares it with the raw entry in
 * PrefsStore, or plants a raw entry and builds a wrapper on it. Defaults stay in memory until
 * something is changed. Scalars skip a write of an equal value, while lists save and call back
 * even when an operation leaves the content as it was.
 */
#include <gtest/gtest.h>

#include "game/save/AutoSaveList.h"
#include "game/save/AutoSaveValue.h"
#include "game/save/PrefsStore.h"
#include "tests/game/TestSupport.h"

using game::AutoSaveList;
using game::AutoSaveValue;
using game::PrefsStore;
using testsupport::PrefsTest;

class AutoSaveTest : public PrefsTest {};

TEST_F(AutoSaveTest, ScalarWritesThroughThenCallsBackAndSkipsEqualValues) {
    AutoSaveValue<int32_t> v(4, "Count");
    std::vector<std::string> events;
    v.onValueChanged.Add([&](const int32_t& n) {
        // The handler already sees the new value in the wrapper and in the store.
        events.push_back("cb " + std::to_string(n) + " wrapper " + std::to_string(v.Value()) + " store " +
                         std::to_string(PrefsStore::GetInt("Count").value_or(-1)));
    });
    // Equal to the default, so nothing is written and the key stays absent.
    v = 4;
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(PrefsStore::HasKey("Count"));
    v = 9;
    ASSERT_EQ(events, std::vector<std::string>{"cb 9 wrapper 9 store 9"});
    v = 9;
    EXPECT_EQ(events.size(), 1u);

    // A handler writing the value it was given is a no-op; another value re-enters once.
    v.onValueChanged.Clear();
    int calls = 0;
    v.onValueChanged.Add([&](const int32_t& n) {
        ++calls;
        v = n;
        if (n == 10) v = 11;
    });
    // Setting 10 makes the first call, where v = n changes nothing and v = 11 makes the second,
    // nested call. There v = n is again equal and n is not 10, so it stops at two.
    v = 10;
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(v.Value(), 11);
    EXPECT_EQ(PrefsStore::GetInt("Count"), 11);
}

TEST_F(AutoSaveTest, DefaultsAreNotWrittenAndReloadTakesInOutsideWrites) {
    AutoSaveValue<bool> flag(true, "Flag");
    EXPECT_TRUE(flag.Value());
    EXPECT_FALSE(PrefsStore::HasKey("Flag"));
    EXPECT_EQ(flag.ToString(), "True");

    AutoSaveValue<std::string> name("us", "Name");
    name.Reload();  // absent: the current value stays
    EXPECT_EQ(name.Value(), "us");
    PrefsStore::SetString("Name", "br");
    int calls = 0;
    name.onValueChanged.Add([&](const std::string&) { ++calls; });
    // Takes in the outside write without calling the handler, which was added before this line and
    // still counts 0.
    name.Reload();
    EXPECT_EQ(static_cast<const std::string&>(name), "br");
    EXPECT_EQ(calls, 0);

    AutoSaveValue<float> cash(0.0f, "Cash");
    cash = 12.5f;
    // A second wrapper on the same key starts from the stored 12.5, not from its own default.
    AutoSaveValue<float> again(0.0f, "Cash");
    EXPECT_EQ(again.Value(), 12.5f);
    EXPECT_EQ(again.ToString(), "12.5");
    AutoSaveValue<int64_t> big(0, "Big");
    // A 64-bit value is stored as decimal text; 2 to the power of 40 does not fit in 32 bits.
    big = int64_t{1} << 40;
    EXPECT_EQ(PrefsStore::GetString("Big"), "1099511627776");
}

TEST_F(AutoSaveTest, ListDefaultAppliesOnlyAtConstruction) {
    {
        AutoSaveList<int32_t> skins(std::vector<int32_t>{0}, "Skins");
        EXPECT_EQ(skins.Value(), std::vector<int32_t>{0});
        EXPECT_FALSE(PrefsStore::HasKey("Skins"));
        skins.Clear();
        EXPECT_EQ(PrefsStore::GetString("Skins"), "[]");
        // Reload accepts the stored empty list as it is; the default {0} does not come back here.
        skins.Reload();
        EXPECT_TRUE(skins.Value().empty());
    }
    AutoSaveList<int32_t> again(std::vector<int32_t>{0}, "Skins");
    EXPECT_EQ(again.Value(), std::vector<int32_t>{0});  // an empty stored list takes the default

    AutoSaveList<int32_t> fresh(std::vector<int32_t>{3}, "Never");
    // With no stored entry a list reload drops the default and leaves the list empty, whereas a
    // scalar keeps its current value.
    fresh.Reload();
    EXPECT_TRUE(fresh.Value().empty());

    // Text that does not parse counts as an empty list: the constructor uses the default if it has
    // one.
    PrefsStore::SetString("Damaged", "[1,");
    AutoSaveList<int32_t> damaged(std::vector<int32_t>{7}, "Damaged");
    EXPECT_EQ(damaged.Value(), std::vector<int32_t>{7});
    AutoSaveList<int32_t> noDefault("Damaged");
    EXPECT_TRUE(noDefault.Value().empty());
}

TEST_F(AutoSaveTest, ListOperationsSaveThenCallBackInOrder) {
    AutoSaveList<int32_t> list("Days");
    std::vector<std::string> seen;
    // Each entry pairs the new size with the stored text at the time of the call, so it also shows
    // that the save came first.
    list.onValueChanged.Add([&](const std::vector<int32_t>& v) {
        seen.push_back(std::to_string(v.size()) + " " + PrefsStore::GetString("Days").value_or("absent"));
    });
    list.Add(5);
    list.AddRange(std::vector<int32_t>{6, 7});
    // Adding nothing still saves and calls back, hence the repeated "3 [5,6,7]" below. The second
    // Clear does the same, but Remove(99) finds nothing and leaves no entry.
    list.AddRange(std::vector<int32_t>{});
    list.Set(0, 4);
    list.RemoveAt(1);
    EXPECT_TRUE(list.Remove(7));
    EXPECT_FALSE(list.Remove(99));
    list.Clear();
    list.Clear();
    list.Value(std::vector<int32_t>{1, 2, 3});
    list.Value(std::vector<int32_t>{});
    EXPECT_EQ(seen, (std::vector<std::string>{"1 [5]", "3 [5,6,7]", "3 [5,6,7]", "3 [4,6,7]", "2 [4,7]",
                                              "1 [4]", "0 []", "0 []", "3 [1,2,3]", "0 []"}));
}

TEST_F(AutoSaveTest, ListReadsNeitherSaveNorCallBack) {
    PrefsStore::SetString("L", "[3,1,4,1]");
    AutoSaveList<int32_t> list("L");
    int calls = 0;
    list.onValueChanged.Add([&](const auto&) { ++calls; });
    EXPECT_TRUE(list.Contains(4));
    // The value 1 is at indexes 1 and 3; the first one counts.
    EXPECT_EQ(list.IndexOf(1), 1);
    EXPECT_EQ(list.IndexOf(9), -1);
    EXPECT_EQ(list.Count(), 4);
    EXPECT_EQ(list.Find([](int v) { return v > 3; }), 4);
    // Find returns an optional, so "not found" cannot be confused with a stored value.
    EXPECT_FALSE(list.Find([](int v) { return v > 9; }).has_value());
    EXPECT_EQ(list.FindIndex([](int v) { return v == 1; }), 1);
    EXPECT_EQ(list[2], 4);
    int sum = 0;
    for (int v : list) sum += v;
    EXPECT_EQ(sum, 9);
    EXPECT_EQ(list.ToString(), "AutoSaveList<Int32>[4]");

    // Bad indexes fail before anything is saved.
    EXPECT_THROW(list.RemoveAt(4), std::out_of_range);
    EXPECT_THROW(list.RemoveAt(-1), std::out_of_range);
    EXPECT_THROW(list.Set(-1, 0), std::out_of_range);
    EXPECT_THROW((void)list[4], std::out_of_range);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(PrefsStore::GetString("L"), "[3,1,4,1]");

    // Direct changes on the live list wait for Save().
    list.Value().push_back(5);
    EXPECT_EQ(PrefsStore::GetString("L"), "[3,1,4,1]");
    list.Save();
    EXPECT_EQ(PrefsStore::GetString("L"), "[3,1,4,1,5]");
    // Save writes the list but does not notify, so code that edits the list directly gets no
    // callback.
    EXPECT_EQ(calls, 0);
}
