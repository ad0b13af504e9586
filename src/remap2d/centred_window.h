// What Catmull-Rom and Lanczos share: a window of N x N taps that stays centred on the point. Where
// it leaves the image the edge pixels repeat, and the sum is formed in double precision.
#pragma once

#include "remap2d/row_walk.h"
#include "remap2d/summation.h"
#include "remap2d/window.h"

namespace kvtr {

/// The taps before the origin, which is the last tap that does not lie beyond the point.
template <size_t N>
constexpr int32_t kTapsBefore = N / 2 - 1;

/// The origins of the windows that lie inside the image.
template <size_t N, class T, class Layout>
PixelBounds innerOrigins(const SourceImage<T, Layout>& src) {
    constexpr int32_t kBefore = kTapsBefore<N>;
    return {kBefore, kBefore, src.maxX - kBefore - 1, src.maxY - kBefore - 1};
}

/// One pixel to be written from a window that may leave the image.
template <class T, class Layout>
struct Remap2DClampedTapArgs {
    SourceImage<T, Layout> src;
    DestinationRow<T, Layout> dst;
    int32_t index;           ///< Of the pixel in `dst`.
    int32_t column, row;     ///< The window's origin, which may lie anywhere.
    CoordinateOf<T> tx, ty;  ///< From the origin to the point.
};

/// Integers saturate and round halves up, and NaN gives 0 in every integer type. Floats below the
/// normal range become +0.
template <class T>
T borderElement(double value) {
    using Limits = std::numeric_limits<T>;
    if constexpr (std::integral<T>) {
        if (std::isnan(value)) return 0;
        return T(std::floor(clamp(value, Limits::min(), Limits::max()) + 0.5));
    } else if constexpr (std::is_same_v<T, float>) {
        return abs(value) < double(Limits::min()) ? 0 : float(value);
    } else {
        return value;
    }
}

/// From left to right, except that the interleaved layouts, C1 among them, begin with the last row.
template <class Layout, int... K>
auto borderOrder(std::integer_sequence<int, K...>) {
    constexpr int kCount = sizeof...(K), kFirstRow = Layout::kPlanar ? 0 : kCount - 1;
    return WindowOrder<Terms<K...>, Terms<(kFirstRow + K) % kCount...>>{};
}

template <size_t N, class T, class Layout>
void weighClampedTaps(const Remap2DClampedTapArgs<T, Layout>& pixel,
                      const std::array<double, N>& wx, const std::array<double, N>& wy) {
    using Order = decltype(borderOrder<Layout>(std::make_integer_sequence<int, N>{}));
    for (int c = 0; c < Layout::kChannels; ++c) {
        const ClampedWindow<N, double, T, Layout> window(pixel.src, c,
                                                         int64_t{pixel.column} - kTapsBefore<N>,
                                                         int64_t{pixel.row} - kTapsBefore<N>);
        pixel.dst.set(c, pixel.index, borderElement<T>(weighWindow<Order>(window, wx, wy)));
    }
}

/// Finds a window's origin. A coordinate that falls short of a pixel by a rounding error counts as
/// lying on it.
template <class T>
constexpr auto kLocateOrigin = [](auto x, auto y) {
    constexpr auto kSlack = CoordinateOf<T>(1e-7);
    return offsetFrom(truncateToInt(x + kSlack), truncateToInt(y + kSlack), x, y);
};

/// Writes pixel `i`, or four from there on, from windows inside the image. Method gives kTaps, the
/// weights xWeights(t) and yWeights(t), and the Order of the sum.
template <class Method, class T, class Layout, class Real>
void weighInnerTaps(const SourceImage<T, Layout>& src, const DestinationRow<T, Layout>& dst,
                    int32_t i, const PixelOffset<Real>& at) {
    constexpr int32_t kBefore = kTapsBefore<Method::kTaps>;
    const auto wx = Method::xWeights(at.dx), wy = Method::yWeights(at.dy);
    for (int c = 0; c < Layout::kChannels; ++c) {
        const auto window = windowAt(src, c, at.column - kBefore, at.row - kBefore);
        dst.store(c, i, weighWindow<typename Method::Order>(window, wx, wy));
    }
}

/// A row kernel. Method weighs the windows inside the image; any other goes to `clamped`.
template <class Method, class T, class Layout>
void interpolateCentred(const Remap2DKernelArgs<T, Layout>& row,
                        void (*clamped)(const Remap2DClampedTapArgs<T, Layout>&)) {
    const PixelBounds inner = innerOrigins<Method::kTaps>(row.src);
    const auto write = [=]<class Real>(int32_t i, const PixelOffset<Real>& at) {
        if constexpr (Scalar<Real>) {
            if (!inner.holds(at.column, at.row)) {
                return clamped({row.src, row.dst, i, at.column, at.row, at.dx, at.dy});
            }
        }
        weighInnerTaps<Method>(row.src, row.dst, i, at);
    };
    forAcceptedPoints(row, inner, kLocateOrigin<T>, write);
}

}  // namespace kvtr
