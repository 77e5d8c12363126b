#pragma once

namespace frontend {

// CPU seconds the calling thread has used, for splitting a frame's cost between our code and the
// GL driver (which also works on threads of its own).
class ThreadCpuClock {
public:
    static double Now();
    // CPU seconds of every thread of the process, user and system.
    static double ProcessNow();
};

}  // namespace frontend
