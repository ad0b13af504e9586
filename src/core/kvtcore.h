// All that the library needs from its surroundings: processor features, memory and threads.
#pragma once

#include <cstdint>

namespace kvtr {

/// Bits of the feature mask.
inline constexpr uint64_t kFeatureSsse3 = 0x10;
inline constexpr uint64_t kFeatureMovbe = 0x20;

/// The features of the processor that this process may use.
uint64_t kvtGetEnabledCpuFeatures();

inline constexpr int kBlockAlignment = 64;

/// A block of `bytes` bytes (at least 1) at a multiple of kBlockAlignment, or null.
void* kvtMalloc(int32_t bytes);

/// Releases a block from kvtMalloc. Null is allowed.
void kvtFree(void* block);

/// How many threads an operation may use, at least 1. Work buffers are sized by it, so it is the
/// same for the life of the process.
int32_t ownGetNumThreads();

}  // namespace kvtr
