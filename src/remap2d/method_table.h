// The method tables: a routine for every element type, layout and method.
#pragma once

#include "primitives/cpu_variant.h"
#include "remap2d/row_walk.h"

namespace kvtr {

/// A whole remap. In the planar layouts `src` and `dst` are arrays of planes that share a step.
/// The maps hold CoordinateOf the element type. Steps are in bytes.
struct Remap2DRowArgs {
    const void* src;
    int32_t srcStep;
    void* dst;
    int32_t dstStep;
    const void* xMap;
    int32_t xMapStep;
    const void* yMap;
    int32_t yMapStep;
    int32_t width, height;     ///< Of the destination and the maps.
    PixelBounds region;        ///< Inside the source.
    int32_t srcMaxX, srcMaxY;  ///< The source's last column and row.
};

using Remap2DRoutine = void (*)(const Remap2DRowArgs&);

enum class Remap2DMethod { Nearest, Linear, Cubic, CatmullRom, Lanczos };
inline constexpr size_t kRemap2DMethods = 5;

/// Thirty groups, each the methods of one element type and layout.
using Remap2DMethodTable = std::array<Remap2DRoutine, 30 * kRemap2DMethods>;

/// Calls visit(T{}, Layout{}) for every group, in the order of the tables.
constexpr void forEachRemap2DGroup(const auto& visit) {
    const auto each = [&](auto element, auto... layouts) { (visit(element, layouts), ...); };
    each(uint8_t{}, C1{}, C3{}, AC4{}, P3{});
    each(float{}, C1{}, C3{}, AC4{}, P3{});
    each(uint8_t{}, C4{}, P4{});
    each(float{}, C4{}, P4{});
    each(uint16_t{}, C1{}, C3{}, AC4{}, P3{}, C4{}, P4{});
    each(double(), C1{}, C3{}, AC4{}, P3{}, C4{}, P4{});
    each(int16_t{}, C1{}, C3{}, AC4{}, P3{}, C4{}, P4{});
}

/// The slot of a group's first method.
template <class T, class Layout>
constexpr size_t kRemap2DFirstSlot = [] {
    size_t group = 0, found = 0;
    forEachRemap2DGroup([&]<class U, class L>(U, L) {
        if (std::is_same_v<U, T> && std::is_same_v<L, Layout>) found = group;
        ++group;
    });
    return found * kRemap2DMethods;
}();

/// A build's plain table, or its edge-smoothing one.
const Remap2DMethodTable& remap2DMethodTable(CpuVariant build, bool smoothEdge);

}  // namespace kvtr
