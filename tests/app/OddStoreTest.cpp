// A store with counters the game never writes itself (a hand edit, another version) is played
// from clamped values: a level is won and saved, with no overflow on the way.
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <string>

#include "game/save/PrefsStore.h"
#include "tests/game/TestSupport.h"

TEST(OddStore, OutOfRangeCountersArePlayedFromValidOnes) {
    constexpr int32_t top = std::numeric_limits<int32_t>::max();
    struct Case {
        const char* key;
        int32_t value;
        int32_t passAfter;  // the level saved after one level won
    } cases[] = {
        {"PassCount", top, 10000000}, {"PassCount", std::numeric_limits<int32_t>::min(), 2},
        {"PassCount", -5, 2},         {"PassCount", 0, 2},
        {"AllCashCount", top - 5, 2}, {"CurrentSpinCount", top, 2},
    };
    const auto root = testsupport::UniqueTempDir("oddstore");
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.value));
        const auto dir = root / std::to_string(n++);
        ASSERT_TRUE(game::PrefsStore::Open(dir));
        game::PrefsStore::SetInt(c.key, c.value);
        game::PrefsStore::Close();
        const std::string cmd = std::string("'") + CLEARWAY_BINARY +
                                "' --headless --no-draw --autoplay 1 --data-dir '" + dir.string() +
                                "' >/dev/null 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
        ASSERT_TRUE(game::PrefsStore::Open(dir));
        EXPECT_EQ(game::PrefsStore::GetInt("PassCount"), c.passAfter);
        game::PrefsStore::Close();
    }
    std::filesystem::remove_all(root);
}
