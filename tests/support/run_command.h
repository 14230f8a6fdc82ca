#pragma once

#include <array>
#include <cstdio>
#include <string>

#include <sys/wait.h>

namespace testsupport {

// What a shell command printed on its standard output and the status it
// exited with; -1 when it could not be started.
struct CommandOutcome {
    int status = -1;
    std::string output;
};

// Runs `command` through the shell and reads its output to the end. Tests
// of the executable redirect inside the command what they want to read.
inline CommandOutcome RunCommand(const std::string& command) {
    CommandOutcome outcome;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return outcome;
    }
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
        outcome.output += buffer.data();
    }
    outcome.status = WEXITSTATUS(pclose(pipe));
    return outcome;
}

} // namespace testsupport
