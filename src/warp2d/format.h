// The element types and channel layouts of the 2D affine warp, and the tables that they index.
#pragma once

#include "remap2d/layout.h"

namespace kvtr {

/// 8 times the element type (8u, 32f, 16u, 64f) plus the layout (C1, C3, AC4, P3, C4, P4).
using WarpAffine2DFormat = int32_t;

inline constexpr size_t kWarpLayouts = 6, kWarpFormats = 4 * kWarpLayouts;

template <class T>
constexpr WarpAffine2DFormat kOneChannelFormat = std::is_same_v<T, uint8_t>    ? 0
                                                 : std::is_same_v<T, float>    ? 8
                                                 : std::is_same_v<T, uint16_t> ? 16
                                                                               : 24;

/// The length of an image's array of planes; 0 in the interleaved layouts, which have none.
constexpr int planeCount(WarpAffine2DFormat format) {
    const int layout = format & 7;
    return layout == 3 ? 3 : layout == 5 ? 4 : 0;
}

/// The table of entry(T{}, Layout{}) for every format.
constexpr auto tableOfFormats(const auto& entry) {
    std::array<decltype(entry(uint8_t{}, C1{})), kWarpFormats> table{};
    size_t next = 0;
    const auto add = [&](auto element, auto... layouts) {
        ((table[next++] = entry(element, layouts)), ...);
    };
    const auto addLayouts = [&](auto... elements) {
        (add(elements, C1{}, C3{}, AC4{}, P3{}, C4{}, P4{}), ...);
    };
    addLayouts(uint8_t(), float(), uint16_t(), double());
    return table;
}

/// A format's place in such a table.
constexpr size_t indexOfFormat(WarpAffine2DFormat format) {
    return size_t(format >> 3) * kWarpLayouts + size_t(format & 7);
}

}  // namespace kvtr
