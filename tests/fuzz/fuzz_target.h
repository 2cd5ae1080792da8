#pragma once

#include <cstddef>
#include <cstdint>

// The entry point of every fuzz target: libFuzzer's own name, so that the same file links
// against libFuzzer in the fuzz build and against the replay driver in the test suite.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

// Stops the process when a target finds its reader breaking a promise: libFuzzer keeps the
// input as a crash, the replay driver fails its test.
[[noreturn]] void fuzzFault(const char* what);
