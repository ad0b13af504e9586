#include "core/kvtcore.h"

#include <mm_malloc.h>
#include <omp.h>

#include "core/cpuid.h"

namespace kvtr {
namespace {

// Read at load, because the application can change OpenMP's setting between a size query and the
// call that uses the buffer.
const int32_t threadBudget = omp_get_max_threads();

}  // namespace

uint64_t kvtGetEnabledCpuFeatures() {
    const uint32_t reported = readCpuid(1).ecx;
    return (reported & bit_SSSE3 ? kFeatureSsse3 : 0) | (reported & bit_MOVBE ? kFeatureMovbe : 0);
}

void* kvtMalloc(int32_t bytes) {
    return _mm_malloc(size_t(bytes), kBlockAlignment);
}

void kvtFree(void* block) {
    _mm_free(block);
}

int32_t ownGetNumThreads() {
    return threadBudget;
}

}  // namespace kvtr
