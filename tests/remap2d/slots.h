// Runs any slot of the method tables on fenced images.
#pragma once

#include <gtest/gtest.h>

#include "remap2d/method_table.h"
#include "support/pictures.h"
#include "support/values.h"

namespace kvtr::test {

struct Point {
    double x, y;
};

/// Rows with a gap after each that may not be touched.
inline constexpr Rows kGapped{.padding = 3};

inline constexpr bool kPlain = false, kSmooth = true;

/// A slot, but for its element type.
struct Slot {
    Remap2DMethod method;
    bool smooth = kPlain;
    const PixelLayout* layout = &kC1;
    CpuVariant build = CpuVariant::Ssse3;

    friend std::ostream& operator<<(std::ostream& out, const Slot& slot) {
        return out << "method " << int(slot.method) << (slot.smooth ? " smooth " : " plain ")
                   << slot.layout->name << " build " << int(slot.build);
    }
};

template <class T>
Remap2DRoutine routineOf(const Slot& slot) {
    const int32_t layout = slot.layout->index;
    const auto group = std::is_same_v<T, uint8_t>    ? layout + (layout < 4 ? 0 : 4)
                       : std::is_same_v<T, float>    ? layout + (layout < 4 ? 4 : 6)
                       : std::is_same_v<T, uint16_t> ? layout + 12
                       : std::is_same_v<T, double>   ? layout + 18
                                                     : layout + 24;
    return remap2DMethodTable(slot.build, slot.smooth)[group * 5 + int(slot.method)];
}

/// `points` holds the source point of each destination pixel, row by row.
template <class T>
void runSlot(const Slot& slot, const Picture<T>& src, PixelBounds region,
             const std::vector<Point>& points, const Picture<T>& dst) {
    const Image<CoordinateOf<T>> xMap(dst.size(), {.padding = 1}), yMap(dst.size(), {.padding = 2});
    xMap.fill([&](int32_t x, int32_t y) { return points[y * dst.size().width + x].x; });
    yMap.fill([&](int32_t x, int32_t y) { return points[y * dst.size().width + x].y; });
    routineOf<T>(slot)({src.argument(), src.elements().step(), dst.argument(),
                        dst.elements().step(), xMap.origin(), xMap.step(), yMap.origin(),
                        yMap.step(), dst.size().width, dst.size().height, region,
                        src.size().width - 1, src.size().height - 1});
}

/// What a pixel that held `old` becomes. It must not matter whether the pixel is one of a group of
/// four or comes after it.
template <class T>
T sampleAt(const Slot& slot, const Picture<T>& src, PixelBounds region, Point point,
           double old = 0) {
    const Picture<T> dst(*slot.layout, {5, 1}, kGapped);
    dst.fill([&](auto...) { return old; });
    runSlot(slot, src, region, std::vector(5, point), dst);
    EXPECT_EQ(dst(0, 0), dst(4, 0)) << slot;
    return dst(0, 0);
}

}  // namespace kvtr::test
