// Exact window sums from 16-bit coefficients, two taps to a multiplication.
#pragma once

#include "volume/filter/divisor.h"
#include "volume/filter/window.h"

namespace kvtr {

/// The rows of the flipped kernel one after another, each as its pairs of coefficients. A pair is
/// repeated in all four lanes, and a zero completes the last pair of a row of odd width.
struct PackedKernel {
    const Int4* pairs;
    VolumeSize size;
};

/// Whether every coefficient lies in [-32767, 32766]. A pair of products then fits in 32 bits.
bool isPackable(FlippedKernel kernel);

/// Packs a packable kernel at the first 16-byte boundary of `storage`.
PackedKernel ownFilterPackKernel_16s(FlippedKernel kernel, uint8_t* storage);

inline constexpr int32_t kMinPackedWidth = 16;

/// Filters a row of at least kMinPackedWidth voxels. `window` is that of the first.
using PackedRowFilter = void (*)(const SourceWindow& window, const PackedKernel& kernel,
                                 const FilterDivisor& by, int16_t* dst, int32_t width);

/// The fastest row filter whose sums cannot overflow with this kernel, whatever the source.
PackedRowFilter rowFilterFor(FlippedKernel kernel);

}  // namespace kvtr
