/*
 * Reports the broken promise on stderr, then aborts with SIGABRT.
 */
#include <cstdio>
#include <cstdlib>

#include "fuzz_target.h"

void fuzzFault(const char* what) {
    std::fprintf(stderr, "fuzz fault: %s\n", what);
    std::abort();
}
