// Windows: the square of source pixels, the taps, that one channel of a result is made from.
//
// Every kind of window gives the first N taps of its row r as row<N>(r), in the type that they are
// weighed in. An interpolation is therefore written once for one point, for four points and for a
// point at the image's border.
#pragma once

#include "primitives/columns.h"
#include "remap2d/layout.h"

namespace kvtr {

/// The rows of a window that reads one tap at a time.
template <class Window, class Real>
struct TapByTap {
    template <size_t N>
    std::array<Real, N> row(int r) const {
        std::array<Real, N> taps;
        for (size_t k = 0; k < N; ++k) taps[k] = Real(tap(k, r));
        return taps;
    }

    /// For 8-bit elements: tap k in byte k.
    template <size_t N>
    int32_t packedRow(int r) const {
        int32_t bytes = 0;
        for (size_t k = 0; k < N; ++k) bytes |= tap(k, r) << 8 * k;
        return bytes;
    }

private:
    auto tap(size_t k, int r) const { return static_cast<const Window*>(this)->tap(k, r); }
};

/// A window inside the image.
template <class T, class Layout>
class InnerWindow : public TapByTap<InnerWindow<T, Layout>, CoordinateOf<T>> {
public:
    InnerWindow(const T* first, ptrdiff_t step) : first_(first), step_(step) {}

    T tap(size_t k, int r) const {
        return loadUnaligned<T>(rowAt(first_, step_, r) + k * Layout::kStride);
    }

private:
    const T* first_;
    ptrdiff_t step_;
};

/// Four windows inside the image, one in each lane.
template <class T>
class LaneWindows {
public:
    LaneWindows(const LaneAddresses<T>& first, ptrdiff_t step) : first_(first), step_(step) {}

    template <size_t N>
    std::array<Float4, N> row(int r) const {
        if constexpr (N == 2) {
            return loadTwoColumns(starts(r), 0);
        } else if constexpr (N == 4) {
            return loadFourColumns(starts(r), 0);
        } else {
            const auto left = loadFourColumns(starts(r), 0);
            const auto right = loadTwoColumns(starts(r), 4);
            return {left[0], left[1], left[2], left[3], right[0], right[1]};
        }
    }

    template <size_t N>
    Int4 packedRow(int r) const {
        return N == 2 ? columns::gather2Bytes(starts(r), 0) : columns::gather4Bytes(starts(r), 0);
    }

private:
    LaneAddresses<T> starts(int r) const {
        const auto start = [&](int lane) { return rowAt(first_[lane], step_, r); };
        return {start(0), start(1), start(2), start(3)};
    }

    LaneAddresses<T> first_;
    ptrdiff_t step_;
};

/// The window whose first tap is pixel (x, y). It must lie inside the image.
template <class T, class Layout>
InnerWindow<T, Layout> windowAt(const SourceImage<T, Layout>& src, int channel, int32_t x,
                                int32_t y) {
    return {src.address(channel, x, y), src.step};
}
template <class T, class Layout>
LaneWindows<T> windowAt(const SourceImage<T, Layout>& src, int channel, Int4 x, Int4 y) {
    static_assert(Layout::kStride == 1);
    const auto xs = x.lanes(), ys = y.lanes();
    const auto first = [&](int lane) { return src.address(channel, xs[lane], ys[lane]); };
    return {{first(0), first(1), first(2), first(3)}, src.step};
}

/// N consecutive indices, each moved into [0, last] on its own, so that the edge repeats.
template <size_t N>
std::array<int32_t, N> ownRemap2DClampTaps(int64_t first, int32_t last) {
    std::array<int32_t, N> taps;
    for (size_t k = 0; k < N; ++k) taps[k] = int32_t(clamp(first + int64_t(k), 0, last));
    return taps;
}

/// A window of Size x Size taps from pixel (x, y) on that may reach beyond the image.
template <size_t Size, class Real, class T, class Layout>
class ClampedWindow : public TapByTap<ClampedWindow<Size, Real, T, Layout>, Real> {
public:
    ClampedWindow(const SourceImage<T, Layout>& src, int channel, int64_t x, int64_t y)
        : src_(src),
          channel_(channel),
          columns_(ownRemap2DClampTaps<Size>(x, src.maxX)),
          rows_(ownRemap2DClampTaps<Size>(y, src.maxY)) {}

    T tap(size_t k, int r) const { return src_.at(channel_, columns_[k], rows_[r]); }

private:
    const SourceImage<T, Layout>& src_;
    int channel_;
    std::array<int32_t, Size> columns_, rows_;
};

}  // namespace kvtr
