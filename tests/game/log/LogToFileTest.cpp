/*
 * Checks which log messages reach the file under Logs and in exactly what form. A LogToFile
 * listens to engine::log from its construction to its destruction, so inner scopes decide which
 * messages it hears. LogTool calls arrive by the same route but depend on GameData's PrintLog,
 * while direct engine::log calls do not. Each test then reads the file back and compares the text.
 */
#include "game/log/LogToFile.h"

#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <stdexcept>

#include "game/log/LogTool.h"
#include "tests/game/TestSupport.h"

using game::LogToFile;
using game::LogTool;
using testsupport::PrefsTest;

namespace {
// Binary mode keeps the line ends as they were written. A file that cannot be opened gives an
// empty string, not an error.
std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
// Builds a time from local clock values, as the file name is made of local time. A tm counts years
// from 1900 and months from 0, and tm_isdst -1 lets mktime work out daylight saving for that date.
std::chrono::system_clock::time_point LocalMinute(int y, int mo, int d, int h, int mi, int s) {
    std::tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    t.tm_min = mi;
    t.tm_sec = s;
    t.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&t));
}
const std::string Stamp = R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)";
}  // namespace

class LogToFileTest : public PrefsTest {};

TEST_F(LogToFileTest, OneFilePerStartMinuteAppendedTo) {
    std::filesystem::path first, second, later;
    {
        LogToFile log(dir, LocalMinute(2026, 3, 4, 5, 6, 1));
        ASSERT_TRUE(log.IsOpen());
        first = log.Path();
        engine::log::Info("first run");
    }
    {
        // 58 seconds later but within the same minute: the name leaves out the seconds, so this
        // run opens the first run's file and must append to it, not empty it. One second more, at
        // 05:07:00, gives a new file.
        LogToFile log(dir, LocalMinute(2026, 3, 4, 5, 6, 59));
        second = log.Path();
        engine::log::Info("second run");
    }
    {
        LogToFile log(dir, LocalMinute(2026, 3, 4, 5, 7, 0));
        later = log.Path();
    }
    EXPECT_EQ(first, dir / "Logs" / "2026-03-04-05-06.log");
    EXPECT_EQ(second, first);
    EXPECT_EQ(later, dir / "Logs" / "2026-03-04-05-07.log");
    std::string text = ReadAll(first);
    EXPECT_NE(text.find("first run"), std::string::npos);
    EXPECT_NE(text.find("second run"), std::string::npos);
}

TEST_F(LogToFileTest, EntriesCarryLevelTimeAndWhereErrorsWereRaised) {
    LogToFile log(dir);
    ASSERT_TRUE(log.IsOpen());
    // Without this the LogTool calls below would write nothing.
    game::GameData::Get().PrintLog = true;
    LogTool::Log("plain");
    LogTool::LogWarning("careful");
    LogTool::LogError("broken");
    LogTool::LogAssert("must hold");
    LogTool::LogException(std::runtime_error("boom"));
    // Flushed after every write: the file is complete while the log is still open.
    std::string text = ReadAll(log.Path());

    // Where in the source tree, not where the tree sat on the build machine.
    const std::string func = R"(  at [^\n]*\(tests/game/log/LogToFileTest\.cpp:\d+\)\n)";
    // The anchors make the pattern cover the whole file, so a stray line fails too. Each entry
    // ends with an empty line; Error and Exception have a line with the source position before it,
    // the other three do not.
    const std::regex expected("^" + Stamp + R"( \[Log\] plain\n\n)" + Stamp + R"( \[Warning\] careful\n\n)" +
                              Stamp + R"( \[Error\] broken\n)" + func + "\n" + Stamp +
                              R"( \[Assert\] must hold\n\n)" + Stamp +
                              R"( \[Exception\] std::runtime_error: boom\n)" + func + "\n$");
    EXPECT_TRUE(std::regex_match(text, expected)) << text;
}

TEST_F(LogToFileTest, ConditionalMessagesStayOutWhilePrintLogIsOff) {
    LogToFile log(dir);
    testsupport::LogCapture platform;
    LogTool::Log("game says");
    LogTool::LogError("game fails");
    engine::log::Info("[VynSDK] sdk says");
    // The platform log hears only the direct engine::log call; both LogTool messages are stopped
    // before they reach either output.
    EXPECT_EQ(platform.lines.size(), 1u);
    std::string text = ReadAll(log.Path());
    EXPECT_EQ(text.find("game"), std::string::npos);
    EXPECT_NE(text.find("[Log] [VynSDK] sdk says\n\n"), std::string::npos);
}

TEST_F(LogToFileTest, OutsideTextIsWrittenAsOneEntryOfData) {
    LogToFile log(dir);
    // The line break is followed by text shaped like an entry of its own, and the braces look like
    // format fields. Control characters must be written as visible escapes and the braces left as
    // they are.
    engine::log::Warn("host sent: a\n2026-01-01 00:00:00 [Error] forged\r\x1b[31m {} {0}");
    engine::log::Logger()->set_pattern("%v");  // someone changing the console pattern
    engine::log::Info("after");
    // The logger is shared by the process, so later tests need the usual pattern back. The file
    // entry must carry its own time and level whatever the pattern says.
    engine::log::Logger()->set_pattern("[%H:%M:%S.%e] [%l] %v");
    std::string text = ReadAll(log.Path());
    EXPECT_NE(text.find("[Warning] host sent: a\\n2026-01-01 00:00:00 [Error] forged\\r\\x1b[31m {} {0}\n\n"),
              std::string::npos)
        << text;
    EXPECT_TRUE(std::regex_search(text, std::regex(Stamp + R"( \[Log\] after\n\n$)"))) << text;
    // A real entry has its time at the start of a line. The forged one stands in the middle of the
    // first entry, so the count is two and not three.
    std::regex entryStart("(^|\n)" + Stamp + " \\[");
    EXPECT_EQ(
        std::distance(std::sregex_iterator(text.begin(), text.end(), entryStart), std::sregex_iterator()), 2);
}

TEST_F(LogToFileTest, DetachesWhenDestroyedAndSurvivesAnUnusableFolder) {
    std::filesystem::path path;
    {
        LogToFile log(dir);
        path = log.Path();
    }
    // Sent once the object is gone: a listener left attached would write to the closed log here.
    engine::log::Info("after close");
    EXPECT_EQ(ReadAll(path).find("after close"), std::string::npos);

    // A regular file stands where a folder is needed, so Logs cannot be created below it.
    std::ofstream(dir / "not-a-folder") << "x";
    LogToFile bad(dir / "not-a-folder");
    EXPECT_FALSE(bad.IsOpen());
    // With no file open, logging must carry on without throwing.
    engine::log::Info("still fine");
}
