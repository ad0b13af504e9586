// Runs any slot of the method tables on fenced images.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "remap2d/method_table.h"
#include "support/images.h"
#include "support/values.h"

namespace kvtr::test {

struct Point {
    double x, y;
};

/// A layout, known at run time.
struct Shape {
    const char* name;
    int planes, stride, channels;
};

inline constexpr Shape kC1{"C1", 1, 1, 1}, kC3{"C3", 1, 3, 3}, kAC4{"AC4", 1, 4, 3},
    kP3{"P3", 3, 1, 3}, kC4{"C4", 1, 4, 4}, kP4{"P4", 4, 1, 4};
inline constexpr const Shape* kShapes[] = {&kC1, &kC3, &kAC4, &kP3, &kC4, &kP4};

inline constexpr bool kPlain = false, kSmooth = true;

/// A slot, but for its element type.
struct Slot {
    Remap2DMethod method;
    bool smooth = kPlain;
    const Shape* shape = &kC1;
    CpuVariant build = CpuVariant::Ssse3;

    friend std::ostream& operator<<(std::ostream& out, const Slot& slot) {
        return out << "method " << int(slot.method) << (slot.smooth ? " smooth " : " plain ")
                   << slot.shape->name << " build " << int(slot.build);
    }
};

template <class T>
Remap2DRoutine routineOf(const Slot& slot) {
    const auto shape = std::ranges::find(kShapes, slot.shape) - kShapes;
    const auto group = std::is_same_v<T, uint8_t>    ? shape + (shape < 4 ? 0 : 4)
                       : std::is_same_v<T, float>    ? shape + (shape < 4 ? 4 : 6)
                       : std::is_same_v<T, uint16_t> ? shape + 12
                       : std::is_same_v<T, double>   ? shape + 18
                                                     : shape + 24;
    return remap2DMethodTable(slot.build, slot.smooth)[group * 5 + int(slot.method)];
}

/// An image in any layout.
template <class T>
struct Picture {
    Picture(const Shape& layout, ImageSize pixels, Fence fence = {})
        : shape(layout),
          size(pixels),
          elements({size.width * shape.stride, size.height, shape.planes},
                   {.padding = 3, .fence = fence}) {}

    /// Channel 3 of AC4 is there too.
    T& operator()(int channel, int32_t x, int32_t y) const {
        return shape.planes > 1 ? elements(x, y, channel)
                                : elements(x * shape.stride + channel, y, 0);
    }

    /// Sets every channel to value(x, y).
    void fill(const std::function<double(int32_t, int32_t)>& value) const {
        elements.fill([&](int32_t x, int32_t y, int32_t) { return value(x / shape.stride, y); });
    }

    void* argument() const {
        return shape.planes > 1 ? const_cast<T**>(elements.planes())
                                : static_cast<void*>(elements.planes()[0]);
    }

    PixelBounds whole() const { return {0, 0, size.width - 1, size.height - 1}; }

    const Shape& shape;
    ImageSize size;
    Volume<T> elements;
};

/// `points` holds the source point of each destination pixel, row by row.
template <class T>
void runSlot(const Slot& slot, const Picture<T>& src, PixelBounds region,
             const std::vector<Point>& points, const Picture<T>& dst) {
    const Image<CoordinateOf<T>> xMap(dst.size, {.padding = 1}), yMap(dst.size, {.padding = 2});
    xMap.fill([&](int32_t x, int32_t y) { return points[y * dst.size.width + x].x; });
    yMap.fill([&](int32_t x, int32_t y) { return points[y * dst.size.width + x].y; });
    routineOf<T>(slot)({src.argument(), src.elements.step(), dst.argument(), dst.elements.step(),
                        xMap.origin(), xMap.step(), yMap.origin(), yMap.step(), dst.size.width,
                        dst.size.height, region, src.size.width - 1, src.size.height - 1});
}

/// What a pixel that held `old` becomes. It must not matter whether the pixel is one of a group of
/// four or comes after it.
template <class T>
T sampleAt(const Slot& slot, const Picture<T>& src, PixelBounds region, Point point,
           double old = 0) {
    const Picture<T> dst(*slot.shape, {5, 1});
    dst.fill([&](auto...) { return old; });
    runSlot(slot, src, region, std::vector(5, point), dst);
    EXPECT_EQ(dst(0, 0, 0), dst(0, 4, 0)) << slot;
    return dst(0, 0, 0);
}

}  // namespace kvtr::test
