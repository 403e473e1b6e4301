// The page faults of the process so far (getrusage): counted around a measured run, they are
// the first touches of memory the run took fresh from the system rather than reused, which the
// kernel of a virtual machine may make costly.
#pragma once

#include <sys/resource.h>

#include <cstdint>

namespace bench {

inline std::int64_t PageFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

}  // namespace bench
