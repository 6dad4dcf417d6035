/*
 * Checks that generated ids have the lowercase version 4 form, do not repeat over a thousand draws
 * and take nothing from the shared random stream.
 */
#include "game/sdk/utils/VynGuid.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "engine/core/Random.h"

namespace {

TEST(VynGuid, FreshLowercaseVersionFourIdsThatLeaveTheSeededStreamAlone) {
    engine::Random::Shared().Seed(42);
    // Same seed but untouched by the loop, so the final values agree only if NewGuid left the
    // shared stream alone.
    engine::Random reference(42);
    const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) {
        std::string id = TarvoSDK::VynGuid::NewGuid();
        ASSERT_TRUE(std::regex_match(id, form)) << id;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 1000u);
    EXPECT_EQ(engine::Random::Shared().Next(), reference.Next());
}

}  // namespace
