/*
 * Checks the arguments of a one-channel remap, then hands the whole image to one function from a
 * method table. The interpolation code splits in two: its smoothing flag picks the table and the
 * rest picks the slot, once a small source has lowered the method. No pixel is written before the
 * checks pass, so a rejected call leaves the destination as it was.
 */
#include "remap2d/entry.h"

#include <algorithm>
#include <optional>

#include "remap2d/method_table.h"

namespace kvtr {
namespace {

using enum Remap2DMethod;

std::optional<Remap2DMethod> methodOf(Interpolation code) {
    switch (code & ~InterpSmoothEdge) {
        case InterpNearest: return Nearest;
        case InterpLinear: return Linear;
        case InterpCubic: return Cubic;
        case InterpCatmullRom: return CatmullRom;
        case InterpLanczos: return Lanczos;
        default: return std::nullopt;
    }
}

int32_t shorterSide(ImageSize size) {
    return min(size.width, size.height);
}

/// The best method, up to the one asked for, whose window fits the source.
Remap2DMethod lowered(Remap2DMethod method, ImageSize source) {
    const int32_t side = shorterSide(source);
    if (side < 2) return Nearest;
    // Relies on Nearest and Linear being the lowest enumerators.
    if (side < 4) return std::min(method, Linear);
    return side < 6 && method == Lanczos ? Cubic : method;
}

// Both bounds are inclusive: x = 2 and width = 10 in a source 8 wide give 2 + min(10, 6) - 1 = 7.
// Comparing with the width that remains avoids overflow in x + width.
PixelBounds clipped(ImageRect region, ImageSize source) {
    return {region.x, region.y, region.x + min(region.width, source.width - region.x) - 1,
            region.y + min(region.height, source.height - region.y) - 1};
}

}  // namespace

template <class T, CpuVariant Build>
Status ownRemap2D(const Remap2DEntryArgs<T>& args) {
    const ImageSize source = args.srcSize;
    const ImageRect region = args.srcRegion;
    const std::optional<Remap2DMethod> method = methodOf(args.interpolation);

    if (anyNull(args.src, args.dst, args.xMap, args.yMap)) return StatusNullPointer;
    if (shorterSide(source) < 1 || shorterSide(args.dstSize) < 1) return StatusBadSize;
    if (region.x < 0 || region.y < 0 || region.width < 1 || region.height < 1) return StatusBadSize;
    if (!method) return StatusBadInterpolation;
    if (std::min({args.srcStep, args.dstStep, args.xMapStep, args.yMapStep}) < 1)
        return StatusBadStep;
    // Past this check the clipped region holds at least one pixel.
    if (region.x >= source.width || region.y >= source.height) return StatusNoRectIntersection;

    const auto& table = remap2DMethodTable(Build, (args.interpolation & InterpSmoothEdge) != 0);
    // The enumerator is the offset from the type's first slot, so the enum and the table must keep
    // the same order.
    table[kRemap2DFirstSlot<T, C1> + size_t(lowered(*method, source))](
        {args.src, args.srcStep, args.dst, args.dstStep, args.xMap, args.xMapStep, args.yMap,
         args.yMapStep, args.dstSize.width, args.dstSize.height, clipped(region, source),
         source.width - 1, source.height - 1});
    return StatusOk;
}

template Status ownRemap2D<uint8_t, CpuVariant::Ssse3>(const Remap2DEntryArgs<uint8_t>&);
template Status ownRemap2D<uint16_t, CpuVariant::Ssse3>(const Remap2DEntryArgs<uint16_t>&);
template Status ownRemap2D<float, CpuVariant::Ssse3>(const Remap2DEntryArgs<float>&);
template Status ownRemap2D<uint8_t, CpuVariant::LowPower>(const Remap2DEntryArgs<uint8_t>&);
template Status ownRemap2D<uint16_t, CpuVariant::LowPower>(const Remap2DEntryArgs<uint16_t>&);
template Status ownRemap2D<float, CpuVariant::LowPower>(const Remap2DEntryArgs<float>&);

}  // namespace kvtr
