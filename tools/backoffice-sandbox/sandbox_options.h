#pragma once

#include <optional>
#include <string>
#include <vector>

#include "sandbox_server.h"

namespace sandbox {

struct Options {
    ServerOptions server;
    std::string dataFile = "dorix-sandbox.db";
    bool seedDemo = false;
    std::optional<int> productCount;
};

// What the command line asks for: options to start with, or a text to print and an exit
// status (--help, --version, a wrong option).
struct CommandLine {
    std::optional<Options> start;
    int exitCode = 0;
    // For standard output when exitCode is 0, for standard error otherwise.
    std::string text;
};

// arguments without the program's name.
CommandLine parseCommandLine(const std::vector<std::string>& arguments);

}  // namespace sandbox
