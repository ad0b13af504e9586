/*
 * Builds, at compile time, a plain and an edge-smoothing table of remap routines for each CPU
 * build, and hands out the one asked for. Each entry wraps a row kernel in a driver that walks the
 * rows of the destination and maps. Only the Lanczos kernels depend on the build.
 */
#include "remap2d/method_table.h"

#include <algorithm>

#include "remap2d/catmull_rom.h"
#include "remap2d/cubic.h"
#include "remap2d/lanczos/lanczos.h"
#include "remap2d/linear.h"
#include "remap2d/nearest.h"

namespace kvtr {
namespace {

template <class T, class Layout>
using Kernel = void (*)(const Remap2DKernelArgs<T, Layout>&);

// The kernel's own type fixes T and Layout, so kernels of one format share this loop. Steps count
// bytes, hence rowAt rather than pointer arithmetic.
template <class T, class Layout>
[[gnu::noinline]] void forEachRow(const Remap2DRowArgs& args, Kernel<T, Layout> kernel) {
    const SourceImage<T, Layout> src(args.src, args.srcStep, args.srcMaxX, args.srcMaxY);
    const auto* xMap = static_cast<const CoordinateOf<T>*>(args.xMap);
    const auto* yMap = static_cast<const CoordinateOf<T>*>(args.yMap);
    for (int32_t y = 0; y < args.height; ++y) {
        kernel({src,
                {args.dst, args.dstStep, y},
                rowAt(xMap, args.xMapStep, y),
                rowAt(yMap, args.yMapStep, y),
                args.width,
                args.region});
    }
}

/// The row driver of a kernel.
template <auto RowKernel>
void ownRemap2DRow(const Remap2DRowArgs& args) {
    forEachRow(args, RowKernel);
}

using Group = std::array<Remap2DRoutine, kRemap2DMethods>;

template <class T, class Layout, CpuVariant Build>
constexpr Group plainGroup() {
    using Bits =
        std::conditional_t<std::is_same_v<T, int16_t>, uint16_t, T>;  // A copy has no sign.
    // The order must follow Remap2DMethod. As uint16_t, 16s in C1 also qualifies for the
    // four-pixel path of kUsesLanes; its coordinates stay float.
    return {ownRemap2DRow<ownRemap2DKernelNearest<Bits, Layout>>,
            ownRemap2DRow<ownRemap2DKernelLinear<T, Layout>>,
            ownRemap2DRow<ownRemap2DKernelCubic<T, Layout>>,
            ownRemap2DRow<ownRemap2DKernelCatmullRom<T, Layout>>,
            ownRemap2DRow<ownRemap2DKernelLanczos<T, Layout, Build>>};
}

template <class T, class Layout, CpuVariant Build>
constexpr Group smoothGroup() {
    // Nearest keeps T here, because its kernel also blends the edge band, where the sign counts.
    return {ownRemap2DRow<ownRemap2DKernelNearestSmooth<T, Layout>>,
            ownRemap2DRow<ownRemap2DKernelLinearSmooth<T, Layout>>,
            ownRemap2DRow<ownRemap2DKernelCubicSmooth<T, Layout>>,
            ownRemap2DRow<ownRemap2DKernelCatmullRomSmooth<T, Layout>>,
            ownRemap2DRow<ownRemap2DKernelLanczosSmooth<T, Layout, Build>>};
}

struct BuildTables {
    Remap2DMethodTable plain, smooth;
};

template <CpuVariant Build>
constexpr BuildTables tablesOf() {
    // Left uninitialised, so the visits must fill all 30 * 5 slots. Float C1, for example, is
    // group 4 and takes slots 20 to 24, as kRemap2DFirstSlot computes.
    BuildTables tables;
    auto plain = tables.plain.begin(), smooth = tables.smooth.begin();
    forEachRemap2DGroup([&]<class T, class Layout>(T, Layout) {
        plain = std::ranges::copy(plainGroup<T, Layout, Build>(), plain).out;
        smooth = std::ranges::copy(smoothGroup<T, Layout, Build>(), smooth).out;
    });
    return tables;
}

// Indexed by the value of CpuVariant, so the order here must match that enum.
constexpr BuildTables kTables[] = {tablesOf<CpuVariant::Ssse3>(), tablesOf<CpuVariant::LowPower>()};

}  // namespace

const Remap2DMethodTable& remap2DMethodTable(CpuVariant build, bool smoothEdge) {
    const BuildTables& tables = kTables[size_t(build)];
    return smoothEdge ? tables.smooth : tables.plain;
}

}  // namespace kvtr
