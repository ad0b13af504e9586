// Fenced images in any of the engine's formats, and calls of the engine on them.
#pragma once

#include <gtest/gtest.h>

#include "support/images.h"
#include "support/values.h"
#include "warp2d/entry.h"

namespace kvtr::test {

struct PixelLayout {
    const char* name;
    int32_t code;
    int32_t planes;
    int32_t stride;   ///< Elements per pixel in one plane.
    int32_t written;  ///< The channels that a warp interpolates.
};

inline constexpr PixelLayout kC1{"C1", 0, 1, 1, 1}, kC3{"C3", 1, 1, 3, 3}, kAC4{"AC4", 2, 1, 4, 3},
    kP3{"P3", 3, 3, 1, 3}, kC4{"C4", 4, 1, 4, 4}, kP4{"P4", 5, 4, 1, 4};
inline constexpr PixelLayout kLayouts[] = {kC1, kC3, kAC4, kP3, kC4, kP4};
inline constexpr Interpolation kModes[] = {InterpNearest, InterpLinear, InterpCubic,
                                           InterpCatmullRom};
inline constexpr AffineCoeffs2D kIdentity{1, 0, 0, 0, 1, 0};

using WarpElements = testing::Types<uint8_t, float, uint16_t, double>;

template <class T>
class Picture {
public:
    Picture(PixelLayout layout, ImageSize size, Rows rows = {})
        : layout_(layout),
          size_(size),
          elements_({size.width * layout.stride, size.height, layout.planes}, rows) {}

    PixelLayout layout() const { return layout_; }
    ImageSize size() const { return size_; }
    ImageRect whole() const { return {0, 0, size_.width, size_.height}; }
    int32_t channels() const { return layout_.planes * layout_.stride; }
    const Volume<T>& elements() const { return elements_; }

    WarpAffine2DFormat format() const {
        return layout_.code +
               (std::integral<T> ? (sizeof(T) == 1 ? 0 : 16) : (sizeof(T) == 4 ? 8 : 24));
    }

    /// What the engine takes: the origin, or the array of the planes' origins.
    void* argument() const {
        if (layout_.planes == 1) return elements_.planes()[0];
        return const_cast<T**>(elements_.planes());
    }

    T& operator()(int32_t x, int32_t y, int32_t channel = 0) const {
        return layout_.planes > 1 ? elements_(x, y, channel)
                                  : elements_(x * layout_.stride + channel, y, 0);
    }

    /// Calls visit(x, y, channel) for every element.
    void forEach(const auto& visit) const {
        elements_.forEach([&](int32_t i, int32_t y, int32_t plane) {
            visit(i / layout_.stride, y, i % layout_.stride + plane);
        });
    }

    /// Sets every element to value(x, y, channel).
    void fill(const auto& value) const {
        forEach([&](int32_t x, int32_t y, int32_t c) { (*this)(x, y, c) = T(value(x, y, c)); });
    }

private:
    PixelLayout layout_;
    ImageSize size_;
    Volume<T> elements_;
};

template <class T>
Status warp(const Picture<T>& src, ImageRect srcRoi, const Picture<T>& dst, ImageRect dstRoi,
            const AffineCoeffs2D& map, Interpolation mode) {
    return ownWarpAffine2D(src.argument(), src.size(), src.elements().step(), srcRoi,
                           dst.argument(), dst.elements().step(), dstRoi, src.format(), map, mode);
}

template <class T>
Status warp(const Picture<T>& src, const Picture<T>& dst, const AffineCoeffs2D& map,
            Interpolation mode) {
    return warp(src, src.whole(), dst, dst.whole(), map, mode);
}

}  // namespace kvtr::test
