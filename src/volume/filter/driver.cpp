// A call takes one of three paths, and the path decides the last bit of its results:
//
//     path        sum                       division, unless by a power of two
//     Packed      exact                     float product with the reciprocal
//     FloatRow    kernel rows, as floats    float product with the reciprocal
//     Scalar      exact                     double-precision quotient
//
// An exact sum is the same however it is formed, so the scalar path, too, uses the packed row
// kernels whenever they can take the call.

#include "volume/filter/driver.h"

#include <numeric>

#include "volume/checks.h"
#include "volume/filter/packed.h"

namespace kvtr {
namespace {

enum class Path { Packed, FloatRow, Scalar };

constexpr int64_t kMaxPackedSum = 3 * int64_t{INT16_MAX};

Path choosePath(FlippedKernel kernel, bool packable) {
    const auto coefficients = kernel.coefficients();
    const int64_t sum = std::accumulate(coefficients.begin(), coefficients.end(), int64_t{0});
    if (packable && sum <= kMaxPackedSum && shortestSide(kernel.size) >= 3) return Path::Packed;
    return kernel.isCube(3) || kernel.isCube(5) ? Path::FloatRow : Path::Scalar;
}

/// Calls filterRow(window of the row's first voxel, destination row) for every row.
void forEachRow(const FilterSlab& slab, const auto& filterRow) {
    for (ptrdiff_t z = 0; z < slab.size.depth; ++z) {
        for (ptrdiff_t y = 0; y < slab.size.height; ++y) {
            filterRow(slab.window.movedBy(0, y, z), slab.dst[z] + y * slab.dstStep);
        }
    }
}

/// Sets every voxel to quotient(its window), saturated.
void forEachVoxel(const FilterSlab& slab, const auto& quotient) {
    forEachRow(slab, [&](SourceWindow window, int16_t* dst) {
        for (ptrdiff_t x = 0; x < slab.size.width; ++x) {
            dst[x] = saturate<int16_t>(quotient(window.movedBy(x, 0, 0)));
        }
    });
}

/// Sums each kernel row as a Partial, and the rows in ascending order as a Total.
template <class Total, class Partial>
Total sumByRows(SourceWindow window, FlippedKernel kernel) {
    Total total = 0;
    for (ptrdiff_t k = 0; k < kernel.size.depth; ++k) {
        for (ptrdiff_t j = 0; j < kernel.size.height; ++j) {
            const int16_t* samples = window.row(j, k);
            const auto taps = kernel.row(j, k);
            Partial partial = 0;
            for (ptrdiff_t i = 0; i < kernel.size.width; ++i) {
                partial += int64_t{taps[i]} * samples[i];
            }
            total += Total(partial);
        }
    }
    return total;
}

/// The true sum for any kernel. 2^17 extreme taps outgrow 64 bits; such a sum is clamped, and still
/// saturates under every divisor.
int64_t exactSum(SourceWindow window, FlippedKernel kernel) {
    __extension__ using Int128 = __int128;
    return int64_t(
        std::clamp<Int128>(sumByRows<Int128, Int128>(window, kernel), INT64_MIN, INT64_MAX));
}

}  // namespace

void ownFilter3D_16s_C1PV(const FilterSlab& slab, FlippedKernel kernel, int32_t divisor,
                          uint8_t* share) {
    const bool packable = slab.size.width >= kMinPackedWidth && isPackable(kernel);
    const Path path = choosePath(kernel, packable);
    const FilterDivisor by(divisor, path == Path::Scalar ? FilterDivQuotient : FilterDivScale);

    if (path == Path::FloatRow) {
        forEachVoxel(slab, [&](SourceWindow window) {
            return roundQuotient(sumByRows<float, int64_t>(window, kernel) * by.scale);
        });
    } else if (packable) {
        const PackedKernel packed = ownFilterPackKernel_16s(kernel, share);
        const PackedRowFilter filterRow = rowFilterFor(kernel);
        forEachRow(slab, [&](SourceWindow window, int16_t* dst) {
            filterRow(window, packed, by, dst, slab.size.width);
        });
    } else {
        forEachVoxel(slab, [&](SourceWindow window) {
            return ownFilterRoundSum_16s(exactSum(window, kernel), by);
        });
    }
}

}  // namespace kvtr
