#pragma once
// Runs the game (or any command line) as a child process and collects what it printed.
#include <cstdio>
#include <string>

namespace testsupport {

struct RunResult {
    int status = -1;  // as pclose returns it; -1 when the command could not start
    std::string out;
};

// A shell command line; its standard output is collected until it exits.
inline RunResult RunCommand(const std::string& cmd) {
    RunResult r;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return r;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, pipe)) r.out.append(buf, n);
    r.status = pclose(pipe);
    return r;
}

enum class Stderr { Keep, Drop };

// The game binary with `args`, after `env` (VAR=value ...). A run that outlives the timeout is
// killed, so a hang fails the test instead of the suite.
inline RunResult RunClearway(const std::string& args, int timeoutSeconds, Stderr err,
                             const std::string& env = "") {
    return RunCommand(env + " timeout -s KILL " + std::to_string(timeoutSeconds) + " \"" + CLEARWAY_BINARY +
                      "\" " + args + (err == Stderr::Keep ? " 2>&1" : " 2>/dev/null"));
}

}  // namespace testsupport
