#pragma once

#include <cstdlib>
#include <cstring>

#include <gtest/gtest.h>

namespace parkidle_test {

// Whether a test that cannot open its window or audio device must fail rather than skip: the
// project's ./test asks for every such test to run (so a missing driver cannot pass unnoticed)
// unless PARKIDLE_SKIP_WINDOW_TESTS=1 says skipping them is meant.
inline bool DevicesRequired() {
    const char* required = std::getenv("PARKIDLE_WINDOW_TESTS_REQUIRED");
    const char* skip = std::getenv("PARKIDLE_SKIP_WINDOW_TESTS");
    return required && std::strcmp(required, "1") == 0 && !(skip && std::strcmp(skip, "1") == 0);
}

}  // namespace parkidle_test

// Leaves a window or audio test that has no device: a skip, or a failure when devices are required.
// Use it as a statement in braces of its own.
#define PARKIDLE_SKIP_WITHOUT_DEVICE(reason)                                                              \
    if (parkidle_test::DevicesRequired()) {                                                               \
        FAIL() << (reason) << " (a skipped window or audio test fails here; PARKIDLE_SKIP_WINDOW_TESTS=1 allows it)"; \
    }                                                                                                     \
    GTEST_SKIP() << (reason)
