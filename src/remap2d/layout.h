// The six channel layouts of the 2D engines, and how to reach a pixel in each.
//
// A layout is only a matter of where each channel starts and how far apart its elements lie, so
// the views below make interleaved and planar images look alike to the kernels.
#pragma once

#include <array>

#include "primitives/address.h"
#include "primitives/convert.h"

namespace kvtr {

template <int Channels, int Stride>
struct ChannelLayout {
    static constexpr int kChannels = Channels;    ///< Those that are read and written.
    static constexpr ptrdiff_t kStride = Stride;  ///< Elements from one pixel to the next.
    static constexpr bool kPlanar = Stride < Channels;
};

using C1 = ChannelLayout<1, 1>;
using C3 = ChannelLayout<3, 3>;
using C4 = ChannelLayout<4, 4>;
using AC4 = ChannelLayout<3, 4>;  ///< The fourth element of a pixel is left alone.
using P3 = ChannelLayout<3, 1>;
using P4 = ChannelLayout<4, 1>;

/// The type of the coordinates, and of the arithmetic, for elements of type T.
template <class T>
using CoordinateOf = std::conditional_t<std::is_same_v<T, double>, double, float>;

/// Where each channel starts, `bytes` into an image. `image` is its first element, or in a planar
/// layout the array of its planes.
template <class T, class Layout, class Void>
std::array<T*, Layout::kChannels> channelStarts(Void* image, ptrdiff_t bytes = 0) {
    std::array<T*, Layout::kChannels> starts;
    for (int c = 0; c < Layout::kChannels; ++c) {
        T* start = Layout::kPlanar ? static_cast<T* const*>(image)[c] : static_cast<T*>(image) + c;
        starts[c] = offsetBytes(start, bytes);
    }
    return starts;
}

template <class T, class Layout>
struct SourceImage {
    std::array<const T*, Layout::kChannels> channels;
    ptrdiff_t step;      ///< In bytes.
    int32_t maxX, maxY;  ///< The last column and row.

    SourceImage(const void* image, int32_t stepBytes, int32_t lastColumn, int32_t lastRow)
        : channels(channelStarts<const T, Layout>(image)),
          step(stepBytes),
          maxX(lastColumn),
          maxY(lastRow) {}

    const T* address(int channel, int32_t x, int32_t y) const {
        return rowAt(channels[channel], step, y) + x * Layout::kStride;
    }
    T at(int channel, int32_t x, int32_t y) const {
        return loadUnaligned<T>(address(channel, x, y));
    }
};

template <class T, class Layout>
struct DestinationRow {
    std::array<T*, Layout::kChannels> channels;

    /// Row `y` of an image.
    DestinationRow(void* image, int32_t stepBytes, int32_t y)
        : channels(channelStarts<T, Layout>(image, ptrdiff_t{stepBytes} * y)) {}

    /// The rest of the row, from pixel `x` on.
    DestinationRow from(int32_t x) const {
        DestinationRow rest = *this;
        for (T*& channel : rest.channels) channel += x * Layout::kStride;
        return rest;
    }

    T* address(int channel, int32_t x) const { return channels[channel] + x * Layout::kStride; }
    T at(int channel, int32_t x) const { return loadUnaligned<T>(address(channel, x)); }
    void set(int channel, int32_t x, T value) const { storeUnaligned(address(channel, x), value); }

    /// Stores a computed value. Integer elements round half to even and saturate.
    void store(int channel, int32_t x, CoordinateOf<T> value) const {
        set(channel, x, roundHalfEven<T>(value));
    }
    void store(int channel, int32_t x, int32_t value) const { set(channel, x, saturate<T>(value)); }

    /// The same for the four pixels from `x` on, where they are neighbours in memory.
    void store(int channel, int32_t x, Float4 values) const {
        static_assert(Layout::kStride == 1);
        storeHalfEven(address(channel, x), values);
    }
    void store(int channel, int32_t x, Int4 values) const {
        static_assert(Layout::kStride == 1);
        storeSaturated(address(channel, x), values);
    }
};

}  // namespace kvtr
