// Fenced images in any of the 2D engines' layouts.
#pragma once

#include "primitives/pixel_bounds.h"
#include "support/images.h"

namespace kvtr::test {

/// How the channels of a pixel lie in memory.
struct PixelLayout {
    const char* name;
    int32_t index;  ///< Its place in kLayouts, which is the engines' order of layouts.
    int32_t planes;
    int32_t stride;   ///< Elements per pixel in one plane.
    int32_t written;  ///< The channels that the engines interpolate. AC4 leaves its fourth alone.
};

inline constexpr PixelLayout kC1{"C1", 0, 1, 1, 1}, kC3{"C3", 1, 1, 3, 3}, kAC4{"AC4", 2, 1, 4, 3},
    kP3{"P3", 3, 3, 1, 3}, kC4{"C4", 4, 1, 4, 4}, kP4{"P4", 5, 4, 1, 4};
inline constexpr PixelLayout kLayouts[] = {kC1, kC3, kAC4, kP3, kC4, kP4};

/// An image in any layout, with its channel elements fenced row by row.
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
    PixelBounds bounds() const { return {0, 0, size_.width - 1, size_.height - 1}; }
    int32_t channels() const { return layout_.planes * layout_.stride; }
    const Volume<T>& elements() const { return elements_; }

    /// What the engines take: the origin, or the array of the planes' origins.
    void* argument() const {
        if (layout_.planes == 1) return elements_.planes()[0];
        return const_cast<T**>(elements_.planes());
    }

    /// Channel 3 of AC4 is there too.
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

}  // namespace kvtr::test
