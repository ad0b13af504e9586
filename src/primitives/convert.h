// Conversions between floating-point values, integers and element types.
//
// A cast from floating point to integer is undefined for NaN and for values out of range. These are
// not: every such value converts to INT32_MIN, in scalars and in lanes alike.
#pragma once

#include <array>
#include <limits>

#include "primitives/address.h"
#include "primitives/vector.h"

namespace kvtr {

/// Rounds toward zero.
inline int32_t truncateToInt(float a) {
    return _mm_cvttss_si32(_mm_set_ss(a));
}
inline int32_t truncateToInt(double a) {
    return _mm_cvttsd_si32(_mm_set_sd(a));
}
inline Int4 truncateToInt(Float4 a) {
    return Int4(_mm_cvttps_epi32(a.v));
}
inline Int4 truncateToInt(Double4 a) {
    return Int4(_mm_unpacklo_epi64(_mm_cvttpd_epi32(a.low.v), _mm_cvttpd_epi32(a.high.v)));
}

/// Rounds to nearest, ties to even.
inline int32_t roundToInt(float a) {
    return _mm_cvtss_si32(_mm_set_ss(a));
}
inline int32_t roundToInt(double a) {
    return _mm_cvtsd_si32(_mm_set_sd(a));
}
inline Int4 roundToInt(Float4 a) {
    return Int4(_mm_cvtps_epi32(a.v));
}
inline Int4 roundToInt(Double4 a) {
    return Int4(_mm_unpacklo_epi64(_mm_cvtpd_epi32(a.low.v), _mm_cvtpd_epi32(a.high.v)));
}

/// The nearest value of an integer element type.
template <std::integral T>
constexpr T saturate(int64_t a) {
    return T(clamp(a, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

/// An element from a computed value. Integer types round to nearest with ties to even and
/// saturate; floating-point types take the value as it is.
template <class T, std::floating_point Real>
T roundHalfEven(Real a) {
    if constexpr (std::integral<T>) {
        return saturate<T>(roundToInt(a));
    } else {
        return T(a);
    }
}

/// Four consecutive integer elements. Reads nothing beyond them.
inline Int4 loadInt4(const uint8_t* p) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i bytes = _mm_cvtsi32_si128(loadUnaligned<int32_t>(p));
    return Int4(_mm_unpacklo_epi16(_mm_unpacklo_epi8(bytes, zero), zero));
}
inline Int4 loadInt4(const uint16_t* p) {
    const __m128i words = _mm_cvtsi64_si128(loadUnaligned<int64_t>(p));
    return Int4(_mm_unpacklo_epi16(words, _mm_setzero_si128()));
}
inline Int4 loadInt4(const int16_t* p) {
    const __m128i words = _mm_cvtsi64_si128(loadUnaligned<int64_t>(p));
    return Int4(_mm_unpacklo_epi16(words, words)) >> 16;
}

/// Four consecutive elements as floats, which hold them exactly. Reads nothing beyond them.
template <std::integral T>
Float4 loadFloat4(const T* p) {
    return Float4(loadInt4(p));
}
inline Float4 loadFloat4(const float* p) {
    return Float4::load(p);
}

// SSSE3 packs only to signed words, so a 16u store moves the range down before it packs and back
// after. Negative lanes are cleared first, since moving the lowest of them would wrap.
inline __m128i movedToSignedRange(Int4 a) {
    return (Int4(_mm_andnot_si128((a >> 31).v, a.v)) - 0x8000).v;
}
inline __m128i movedBackToUnsigned(__m128i words) {
    return _mm_xor_si128(words, _mm_set1_epi16(INT16_MIN));
}

/// Stores four consecutive integer elements, each as saturate gives it.
inline void storeSaturated(uint8_t* p, Int4 a) {
    const __m128i words = _mm_packs_epi32(a.v, a.v);
    storeUnaligned(p, _mm_cvtsi128_si32(_mm_packus_epi16(words, words)));
}
inline void storeSaturated(int16_t* p, Int4 a) {
    storeUnaligned(p, _mm_cvtsi128_si64(_mm_packs_epi32(a.v, a.v)));
}
inline void storeSaturated(uint16_t* p, Int4 a) {
    const __m128i moved = movedToSignedRange(a);
    storeUnaligned(p, _mm_cvtsi128_si64(movedBackToUnsigned(_mm_packs_epi32(moved, moved))));
}

/// Stores 16 consecutive bytes or 8 consecutive words, each as saturate gives it.
inline void storeSaturatedWide(uint8_t* p, const std::array<Int4, 4>& a) {
    const __m128i low = _mm_packs_epi32(a[0].v, a[1].v), high = _mm_packs_epi32(a[2].v, a[3].v);
    _mm_storeu_si128(reinterpret_cast<__m128i_u*>(p), _mm_packus_epi16(low, high));
}
inline void storeSaturatedWide(uint16_t* p, const std::array<Int4, 2>& a) {
    const __m128i words = _mm_packs_epi32(movedToSignedRange(a[0]), movedToSignedRange(a[1]));
    _mm_storeu_si128(reinterpret_cast<__m128i_u*>(p), movedBackToUnsigned(words));
}

/// Stores four consecutive elements, each as roundHalfEven gives it.
template <std::integral T>
void storeHalfEven(T* p, Float4 a) {
    storeSaturated(p, roundToInt(a));
}
inline void storeHalfEven(float* p, Float4 a) {
    a.store(p);
}

}  // namespace kvtr
