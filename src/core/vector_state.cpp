#include "core/vector_state.h"

namespace core {

void CleanVectorState() {
#if defined(__x86_64__)
    // True only where the system saves the ymm registers too (GCC's check reads XGETBV).
    static const bool avx = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx") != 0;
    }();
    // No value of this program lives in an upper half; the registers are named as clobbered
    // all the same, should it ever be built with AVX.
    if (avx)
        __asm__ volatile("vzeroupper" ::: "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5", "xmm6",
                         "xmm7", "xmm8", "xmm9", "xmm10", "xmm11", "xmm12", "xmm13", "xmm14",
                         "xmm15");
#endif
}

}  // namespace core
