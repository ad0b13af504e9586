#pragma once

#include <cstdint>

namespace kvtr {

/// Sorts `n` floats in place, in time linear in `n`. -0 comes before +0, and a NaN lies beyond the
/// infinity of its sign. Overwrites `n` elements of `scratch`.
void ownRadixSort_32f(float* keys, float* scratch, uint32_t n);

}  // namespace kvtr
