#include <gtest/gtest.h>

#include <cstdio>
#include <string>

// The demo drives the real binary's frame loop; its printout is the proof that the
// sequence, the shake, the pool and the pause all came out right.
TEST(HeadlessDemo, RunsAndReportsWhereEverythingLanded) {
    std::string cmd = std::string(CLEARWAY_BINARY) + " --headless-demo --data-dir \"" + ::testing::TempDir() +
                      "clearway-demo\" 2>&1";
    FILE* pipe = popen(cmd.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
    int status = pclose(pipe);
    EXPECT_EQ(status, 0) << out;
    for (const char* line : {
             "t=0.500 real=0.500  sequence  arrow out at (0.00, 5.00)",
             "bump      line back at (4.00, 0.00)",
             "t=1.600 real=1.600  clock     time scale 0",
             "t=1.600 real=1.900  clock     time scale 1 again",
             "coin 2 taken, 0 left",
             "coin 2 landed at (2.00, 2.00), returned",
             "t=2.000 real=2.300  sequence  arrow home at (0.00, 0.00), rotation 450.0, scale 1.50",
             "countdown 0",
         })
        EXPECT_NE(out.find(line), std::string::npos) << "missing: " << line << "\n" << out;
}
