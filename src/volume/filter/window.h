// The two operands of a window sum: the samples under the kernel, and the kernel in their order.
#pragma once

#include <cstddef>
#include <span>

#include "kvtr.h"

namespace kvtr {

/// The source as seen from the lowest corner of one destination voxel's window.
struct SourceWindow {
    const int16_t* const* planes;
    ptrdiff_t offset;  ///< Elements from a plane's pointer to the corner.
    ptrdiff_t step;    ///< Elements from one row to the next.

    /// Row `j` of plane `k` of the window.
    const int16_t* row(ptrdiff_t j, ptrdiff_t k) const { return planes[k] + (offset + j * step); }

    SourceWindow movedBy(ptrdiff_t x, ptrdiff_t y, ptrdiff_t z) const {
        return {planes + z, offset + y * step + x, step};
    }
};

/// The caller's kernel read from its last coefficient to its first. A convolution mirrors the
/// kernel, so this is the order in which it meets the window.
struct FlippedKernel {
    const int32_t* unflipped;
    VolumeSize size;

    /// In the caller's order.
    std::span<const int32_t> coefficients() const {
        return {unflipped, size_t(size.width) * size_t(size.height) * size_t(size.depth)};
    }

    /// The coefficients that meet row `j` of plane `k` of the window.
    auto row(ptrdiff_t j, ptrdiff_t k) const {
        return coefficients().rbegin() + (k * size.height + j) * size.width;
    }

    bool isCube(int32_t side) const {
        return size.width == side && size.height == side && size.depth == side;
    }
};

}  // namespace kvtr
