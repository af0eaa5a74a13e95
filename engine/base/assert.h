// Programmer mistakes: a broken contract stops the program with a message naming the contract.
// Bad data and failing services never assert; they log and return a safe value instead.
#pragma once

#include <cstdio>
#include <cstdlib>

#define TW_ASSERT(cond, message)                                                             \
    do {                                                                                     \
        if (!(cond)) {                                                                       \
            std::fprintf(stderr, "tidewatch: contract broken at %s:%d: %s (%s)\n", __FILE__, \
                         __LINE__, message, #cond);                                          \
            std::abort();                                                                    \
        }                                                                                    \
    } while (false)
