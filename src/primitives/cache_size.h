// The size of the largest cache, which decides whether a large fill or copy bypasses the caches.
#pragma once

#include <cstddef>
#include <optional>

#include "core/cpuid.h"

namespace kvtr {

/// The size in bytes of the largest cache that a leaf-2 report describes, if it describes one of
/// 512 KB or more.
std::optional<size_t> decodeCacheDescriptors(CpuidLeaf leaf2);

/// The same for this processor, asked afresh. Empty on processors that do not use the descriptors.
std::optional<size_t> largestCacheSize();

}  // namespace kvtr
