// How the resize turns an interpolated float into a voxel. The interior and the border frame of a
// plane each keep their own rule, so both are reproduced exactly; they part only a few units in
// the last place below a half.
#pragma once

#include <array>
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

template <class T>
T borderValue(float v) {
    if constexpr (std::integral<T>) {
        return saturate<T>(truncateToInt(double(v) + kBorderHalf));
    } else {
        return v;
    }
}

/// The values of one 16-byte store of elements.
template <class T>
inline constexpr int32_t kStoreValues = 16 / sizeof(T);

/// Stores 4 consecutive elements, or 16 bytes of them, by the interior's rule.
template <class T, size_t N>
void storeInner(T* p, const std::array<Float4, N>& v) {
    if constexpr (std::integral<T>) {
        std::array<Int4, N> rounded;
        for (size_t q = 0; q < N; ++q) rounded[q] = truncateToInt(v[q] + kInnerHalf);
        if constexpr (N == 1) {
            storeSaturated(p, rounded[0]);
        } else {
            storeSaturatedWide(p, rounded);
        }
    } else {
        for (size_t q = 0; q < N; ++q) v[q].store(p + 4 * q);
    }
}

/// Stores 4 consecutive elements by the border's rule.
inline void storeBorder(float* p, Float4 v) {
    v.store(p);
}
template <std::integral T>
void storeBorder(T* p, Float4 v) {
    storeSaturated(p, truncateToInt(Double4(v) + kBorderHalf));
}

/// Writes n elements of a row of the interior, element i from vector(i) for four from i on or
/// from scalar(i) alone, both computed alike. The two take their own copies of what they
/// capture, which no store can alias, so that the weights and row pointers stay in registers.
template <class T, class Vector, class Scalar>
void storeInnerRow(T* dst, int32_t n, const Vector vector, const Scalar scalar) {
    constexpr int32_t kVectors = kStoreValues<T> / 4;
    int32_t i = 0;
    for (; i + kStoreValues<T> <= n; i += kStoreValues<T>) {
        std::array<Float4, kVectors> values;
        for (int32_t q = 0; q < kVectors; ++q) values[q] = vector(i + 4 * q);
        storeInner(dst + i, values);
    }
    for (; i + 4 <= n; i += 4) storeInner(dst + i, std::array{vector(i)});
    for (; i < n; ++i) dst[i] = innerValue<T>(scalar(i));
}

/// The same for a run of the frame.
template <class T, class Vector, class Scalar>
void storeBorderRow(T* dst, int32_t n, const Vector vector, const Scalar scalar) {
    int32_t i = 0;
    for (; i + 4 <= n; i += 4) storeBorder(dst + i, vector(i));
    for (; i < n; ++i) dst[i] = borderValue<T>(scalar(i));
}

}  // namespace kvtr
