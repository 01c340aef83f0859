#pragma once
// A failed expectation inside a fuzzer stops it with a message, like a crash would.

#include <cstdio>
#include <cstdlib>

#define FUZZ_EXPECT(condition)                                                                  \
    do {                                                                                        \
        if (!(condition)) {                                                                     \
            std::fprintf(stderr, "%s:%d: expected %s\n", __FILE__, __LINE__, #condition);       \
            std::abort();                                                                       \
        }                                                                                       \
    } while (false)
