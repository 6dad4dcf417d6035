/*
 * Captures what the engine's logger writes to standard error and checks that control characters in
 * a message come out as visible escapes.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// What the console (standard error) shows for the lines logged inside `body`.
template <class F>
std::string Console(F&& body) {
    // Text buffered earlier must reach the real console before descriptor 2 is redirected.
    std::fflush(stderr);
    std::FILE* capture = std::tmpfile();
    const int saved = ::dup(2);
    ::dup2(::fileno(capture), 2);
    body();
    // Both flushes must come before descriptor 2 is restored, or late output would miss the
    // capture.
    engine::log::Logger()->flush();
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    std::string text;
    // The duplicated descriptor shares its file position with capture, which writing has left at
    // the end.
    std::rewind(capture);
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, capture)) > 0) text.append(buf, n);
    std::fclose(capture);
    return text;
}

}  // namespace

TEST(ConsoleLog, ControlCharactersInMessagesAreEscaped) {
    const std::string forged = "host sent: a\n[00:00:00.000] [error] forged\r\x1b[31m\x7f\tend";
    std::string shown = Console([&] { engine::log::Warn(forged); });
    // The one newline is the logger's own line ending; the tab passes through unescaped.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), 1) << shown;
    EXPECT_NE(shown.find("host sent: a\\n[00:00:00.000] [error] forged\\r\\x1b[31m\\x7f\tend\n"),
              std::string::npos)
        << shown;

    // Also under a pattern someone else sets.
    engine::log::Logger()->set_pattern("%v");
    shown = Console([&] { engine::log::Info("one\ntwo"); });
    engine::log::Logger()->set_pattern("[%H:%M:%S.%e] [%l] %v");
    EXPECT_EQ(shown, "one\\ntwo\n");
    EXPECT_EQ(engine::log::EscapeControls("plain text, ünïcode"), "plain text, ünïcode");
}
