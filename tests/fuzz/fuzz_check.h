// What a fuzz target asserts beyond "no crash, no sanitizer report": a property that must hold
// for every input. A broken property prints the message and aborts, which libFuzzer (or the
// replay program) reports as a finding with the input that caused it.
#pragma once

#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition, message)                                                         \
    do {                                                                                       \
        if (!(condition)) {                                                                    \
            std::fprintf(stderr, "fuzz check failed: %s (%s) at %s:%d\n", message, #condition, \
                         __FILE__, __LINE__);                                                  \
            std::abort();                                                                      \
        }                                                                                      \
    } while (false)
