// How the resize turns an interpolated float into a voxel. The interior and the border frame of a
// plane each keep their own rule, so both are reproduced exactly; they part only a few units in
// the last place below a half.
#pragma once

#include <concepts>

#include "primitives/convert.h"

namespace kvtr {

/// The interior adds 0.5 + 2^-23 in single precision, truncates and saturates.
inline constexpr float kInnerHalf = 0.50000012f;
static_assert(kInnerHalf == 0.5f + 0x1p-23f);

/// The border widens to double precision, adds 0.5000001, truncates and saturates.
inline constexpr double kBorderHalf = 0.5000001;

template <class T>
T innerValue(float v) {
    if constexpr (std::integral<T>) {
        return saturate<T>(truncateToInt(v + kInnerHalf));
    } else {
        return v;
    }
}

inline void storeInner(float* p, Float4 v) {
    v.store(p);
}
template <std::integral T>
void storeInner(T* p, Float4 v) {
    storeSaturated(p, truncateToInt(v + kInnerHalf));
}

template <class T>
T borderValue(float v) {
    if constexpr (std::integral<T>) {
        return saturate<T>(truncateToInt(double(v) + kBorderHalf));
    } else {
        return v;
    }
}

}  // namespace kvtr
