/*
 * Checks the text lines that engine::Mark hands to the installed sink, and that marks made without
 * one are dropped.
 */
#include "engine/platform/Marker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Lines : engine::IMarkerSink {
    std::vector<std::string> Got;
    void WriteLine(std::string_view line) override { Got.emplace_back(line); }
};

}  // namespace

TEST(Marker, OneLinePerEventAndNothingWithoutASink) {
    engine::Mark("level_started");  // no sink yet: dropped
    Lines lines;
    engine::SetMarkerSink(&lines);
    EXPECT_TRUE(engine::MarkerEnabled());
    engine::Mark("frame", int64_t{12});
    engine::Mark("screen_open", "PassLevelNode");
    engine::Mark("level_started");
    engine::Mark("screen_open", "two\nlines");
    // The name, a space and 400 x's would make 405 characters; the line is cut at 256 and keeps
    // its start.
    engine::Mark("long", std::string(400, 'x'));
    // The sink is held by pointer and lines is a local, so it must be unset before the test
    // returns.
    engine::SetMarkerSink(nullptr);
    engine::Mark("frame", int64_t{13});

    ASSERT_EQ(lines.Got.size(), 5u);
    EXPECT_EQ(lines.Got[0], "frame 12");
    EXPECT_EQ(lines.Got[1], "screen_open PassLevelNode");
    EXPECT_EQ(lines.Got[2], "level_started");
    EXPECT_EQ(lines.Got[3], "screen_open two lines");
    EXPECT_EQ(lines.Got[4].size(), 256u);
    EXPECT_EQ(lines.Got[4].substr(0, 6), "long x");
}
