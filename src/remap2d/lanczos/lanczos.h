// The three-lobe Lanczos kernel over 6 x 6 taps.
//
// A window inside the image takes tabulated weights. A window that leaves it, and every window of a
// 64f image, takes its weights from the sine; only those differ between the builds.
#pragma once

#include "remap2d/centred_window.h"
#include "remap2d/edge_band.h"
#include "remap2d/lanczos/sine_weights.h"
#include "remap2d/lanczos/table_weights.h"

namespace kvtr {

/// Writes one pixel, and reads only inside the image wherever its window lies.
template <class T, class Layout, CpuVariant Build>
void ownRemap2DLanczosClamped(const Remap2DClampedTapArgs<T, Layout>& pixel) {
    weighClampedTaps(pixel, lanczosSineWeights<Build>(pixel.tx),
                     lanczosSineWeights<Build>(pixel.ty));
}

template <class Layout>
struct LanczosMethod {
    static constexpr size_t kTaps = 6;
    using Order = std::conditional_t<
        Layout::kStride == 1,
        WindowOrder<Groups<Terms<0, 1, 4>, Terms<2, 3, 5>>, Groups<Terms<0, 4, 2>, Terms<1, 5, 3>>>,
        WindowOrder<Groups<NeighbourPairs, Terms<4, 5>>>>;

    static auto xWeights(auto t) {
        return lanczosTableWeights<Groups<Terms<0, 4>, Terms<1, 5>, Terms<2, 3>>>(t);
    }
    static auto yWeights(auto t) {
        return lanczosTableWeights<Groups<AlternatePairs, Terms<4, 5>>>(t);
    }
};

template <class T, class Layout, CpuVariant Build>
void ownRemap2DKernelLanczos(const Remap2DKernelArgs<T, Layout>& row) {
    constexpr auto clamped = ownRemap2DLanczosClamped<T, Layout, Build>;
    if constexpr (std::is_same_v<T, double>) {
        forAcceptedPoints(row, row.region, kLocateOrigin<T>, [&](int32_t i, PixelOffset<T> at) {
            clamped({row.src, row.dst, i, at.column, at.row, at.dx, at.dy});
        });
    } else {
        interpolateCentred<LanczosMethod<Layout>>(row, clamped);
    }
}

template <class T, class Layout, CpuVariant Build>
void ownRemap2DKernelLanczosSmooth(const Remap2DKernelArgs<T, Layout>& row) {
    ownRemap2DKernelLanczos<T, Layout, Build>(row);
    blendEdgeBand<T, Layout,
                  std::is_same_v<T, double> ? BandBlend::Weighted : BandBlend::Difference>(row);
}

}  // namespace kvtr
