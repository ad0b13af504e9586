/*
 * Picks the warp routine from a constant table with a row per format and a column per
 * interpolation.
 */
#include "warp2d/kernel_table.h"

#include "warp2d/catmull_rom.h"
#include "warp2d/cubic.h"
#include "warp2d/linear.h"
#include "warp2d/nearest.h"

namespace kvtr {
namespace {

constexpr auto WarpAffine2DKernelTable = tableOfFormats([]<class T, class Layout>(T, Layout) {
    return std::array<WarpAffine2DKernel, 4>{
        ownWarpAffine2DRowNearest<T, Layout>, ownWarpAffine2DRowLinear<T, Layout>,
        ownWarpAffine2DRowCubic<T, Layout>, ownWarpAffine2DRowCatmullRom<T, Layout>};
});

}  // namespace

WarpAffine2DKernel warpAffine2DKernel(WarpAffine2DFormat format, Interpolation mode) {
    // The shifted mode must match the order of the routines above, from 0 for nearest to 3 for
    // Catmull-Rom.
    return WarpAffine2DKernelTable[indexOfFormat(format)][mode >> 1];
}

}  // namespace kvtr
