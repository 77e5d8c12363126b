/*
 * Reads POSIX CPU-time clocks, joining whole seconds and nanoseconds into one double, and gives 0
 * when a clock cannot be read.
 */
#include "frontend/ThreadCpuClock.h"

#include <ctime>

namespace frontend {
namespace {

double Read(clockid_t clock) {
    timespec t{};
    if (clock_gettime(clock, &t) != 0) return 0.0;
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace

double ThreadCpuClock::Now() { return Read(CLOCK_THREAD_CPUTIME_ID); }

double ThreadCpuClock::ProcessNow() { return Read(CLOCK_PROCESS_CPUTIME_ID); }

}  // namespace frontend
