#pragma once

// Runs the built inkpass program (INKPASS_HOST_BINARY) the way a player or CI would.

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace testsupport {

struct ProgramResult {
    int exitCode = -1;
    std::string output; // stdout and stderr together
};

/// `args` are the test's own fixed strings, passed to the shell as they stand.
inline ProgramResult runInkpass(const std::string& args) {
    const std::string command = std::string(INKPASS_HOST_BINARY) + " " + args + " 2>&1";
    ProgramResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    char buffer[512];
    while (std::fgets(buffer, sizeof(buffer), pipe) != nullptr) {
        result.output += buffer;
    }
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

} // namespace testsupport
