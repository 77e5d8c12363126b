#pragma once

namespace sim {

// Memory of this process, for the performance figures of long runs.
struct ProcessStats {
    // Resident set size now, kilobytes (0 where the system does not tell).
    static long CurrentRssKb();
    // Largest resident set size so far, kilobytes.
    static long PeakRssKb();
    // Heap bytes in use now (allocated and not freed), kilobytes: growth here is memory kept,
    // where the resident size also moves with the allocator's own bookkeeping.
    static long HeapInUseKb();
    // Processor time this process has used so far (user and system), seconds: unlike the wall
    // time it does not count the waits for a core on a machine shared with others.
    static double CpuSeconds();
};

}  // namespace sim
