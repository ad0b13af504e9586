// The four cubic kernels, sampled at steps of 1/100, and the weights that are read from them.
#pragma once

#include <array>

#include "primitives/columns.h"
#include "volume/sampling/point_run.h"

namespace kvtr {

/// Entry i is the kernel at distance i / 100. The entries from distance 2 on are zero, so the one
/// after any distance up to 2 can be read without a test.
using CubicKernelTable = std::array<float, 208>;

inline constexpr int kCubicSamplesPerVoxel = 100;

/// `kernel` is asked for distances below 2 only.
constexpr CubicKernelTable tabulateCubic(auto kernel) {
    CubicKernelTable table{};
    for (int i = 0; i < 2 * kCubicSamplesPerVoxel; ++i) {
        table[i] = float(kernel(double(i) / kCubicSamplesPerVoxel));
    }
    return table;
}

/// The two-parameter family of Mitchell and Netravali. The outer piece is written with its double
/// root at 2 taken out, which makes it exactly B / 6 at distance 1.
constexpr CubicKernelTable tabulateCubic(double b, double c) {
    return tabulateCubic([=](double d) {
        if (d < 1)
            return (((12 - 9 * b - 6 * c) * d + (12 * b + 6 * c - 18)) * d * d + (6 - 2 * b)) / 6;
        return (2 - d) * (2 - d) * (b * (2 - d) + 6 * c * (1 - d)) / 6;
    });
}

inline constexpr CubicKernelTable CubicKernelTableLagrange = tabulateCubic([](double d) {
    return d < 1 ? (1 + d) * (1 - d) * (2 - d) / 2 : (1 - d) * (2 - d) * (3 - d) / 6;
});
inline constexpr CubicKernelTable CubicKernelTableBSpline = tabulateCubic(1, 0);
inline constexpr CubicKernelTable CubicKernelTableCatmullRom = tabulateCubic(0, 0.5);
inline constexpr CubicKernelTable CubicKernelTableMitchell = tabulateCubic(0.5, 0.3);

/// Where four distances from 0 to 2 fall in a table: an entry, and the way to the next one.
inline SplitCoordinates tablePosition(Float4 distances) {
    return SplitCoordinates(float{kCubicSamplesPerVoxel} * distances);
}

/// The kernel at four positions, linear between the table's entries.
inline Float4 tableWeights(const CubicKernelTable& table, const int32_t* entries,
                           Float4 fractions) {
    const auto at = [&](int lane) { return &table[entries[lane]]; };
    const auto [before, after] = loadTwoColumns({at(0), at(1), at(2), at(3)});
    return before + (after - before) * fractions;
}

}  // namespace kvtr
