#include "apps/parkidle-sim/ProcessStats.h"

#include <cstdio>

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

namespace sim {

long ProcessStats::CurrentRssKb() {
    // The second field of statm is the resident size in pages.
    std::FILE* file = std::fopen("/proc/self/statm", "r");
    if (!file) return 0;
    long pages = 0, resident = 0;
    const int read = std::fscanf(file, "%ld %ld", &pages, &resident);
    std::fclose(file);
    if (read != 2) return 0;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

double ProcessStats::CpuSeconds() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0.0;
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

long ProcessStats::PeakRssKb() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    return usage.ru_maxrss;  // kilobytes on Linux
}

long ProcessStats::HeapInUseKb() {
#if defined(__GLIBC__)
    const struct mallinfo2 info = mallinfo2();
#else
    // The browser build's allocator has only the older call, whose int fields suffice for its heap.
    const struct mallinfo info = mallinfo();
#endif
    return static_cast<long>((static_cast<unsigned long>(info.uordblks) + static_cast<unsigned long>(info.hblkhd)) / 1024);
}

}  // namespace sim
