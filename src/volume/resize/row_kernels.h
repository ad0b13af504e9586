// The interior's row kernels: a horizontal kernel interpolates one source row along x through the
// x tables, a vertical one combines two or four such rows with the weights of one destination row.
//
// Every tap lies inside the source row and no kernel reads beyond its taps or its n values. Each
// output is computed the same way at every position, except that the horizontal cubic kernel sums
// its last n mod 4 products in another order, as the passes define it.
#pragma once

#include <array>

#include "primitives/columns.h"
#include "primitives/convert.h"
#include "primitives/word_pairs.h"
#include "volume/resize/rounding.h"

namespace kvtr {

template <class F>
F lerp(F a, F b, F t) {
    return a + (b - a) * t;
}

/// out = a + (b - a) * t, with a and b the voxels at idx and idx + 1.
template <class T>
void ownResizeRowLinearX(const T* src, int32_t n, const int32_t* xIndex, const float* xFraction,
                         float* dst) {
    int32_t i = 0;
    for (; i + 4 <= n; i += 4) {
        const LaneAddresses<T> at{src + xIndex[i], src + xIndex[i + 1], src + xIndex[i + 2],
                                  src + xIndex[i + 3]};
        const auto [a, b] = loadTwoColumns(at);
        lerp(a, b, Float4::load(xFraction + i)).store(dst + i);
    }
    for (; i < n; ++i) {
        const T* p = src + xIndex[i];
        dst[i] = lerp(float(p[0]), float(p[1]), xFraction[i]);
    }
}

/// Four columns of a 16u row whose two taps lie within one 16-byte load from the first tap on:
/// the shuffles that gather the left and the right taps of the four columns.
struct LinearQuad {
    Int4 left, right;
};

/// The 16u horizontal linear kernel, with `quads` for its first columns: the same values from
/// fewer loads, which reach no further than the quads' own taps.
inline void ownResizeRowLinearX_16u(const uint16_t* src, int32_t n, const int32_t* xIndex,
                                    const float* xFraction, const LinearQuad* quads,
                                    int32_t quadCount, float* dst) {
    ptrdiff_t i = 0;
    for (int32_t q = 0; q < quadCount; ++q, i += 4) {
        const __m128i taps = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + xIndex[i]));
        const Float4 a(Int4(_mm_shuffle_epi8(taps, quads[q].left.v)));
        const Float4 b(Int4(_mm_shuffle_epi8(taps, quads[q].right.v)));
        lerp(a, b, Float4::load(xFraction + i)).store(dst + i);
    }
    ownResizeRowLinearX(src, n - int32_t(i), xIndex + i, xFraction + i, dst + i);
}

/// Fills the quads for the leading groups of four of n columns whose taps fit one load, and
/// returns how many there are.
inline int32_t buildLinearQuads(int32_t n, const int32_t* xIndex, LinearQuad* quads) {
    if (n < 4) return 0;
    const int32_t lastTap = xIndex[n - 1] + 1;
    ptrdiff_t q = 0;
    for (; 4 * q + 4 <= n; ++q) {
        const int32_t* index = xIndex + 4 * q;
        if (index[3] + 1 - index[0] >= 8 || index[0] > lastTap - 7) break;
        // Bytes 2o and 2o + 1 of the load, then two that pick zeros.
        const Int4 bytes = (Int4::load(index) - index[0]) << 1;
        const Int4 word = bytes | ((bytes + 1) << 8) | int32_t(0x80800000);
        quads[q] = {word, word + 0x0202};
    }
    return int32_t(q);
}

/// The four products of the taps idx - 1 to idx + 2 with their weights, summed as
/// (p0 + p1) + (p2 + p3) in groups of four and as (p0 + p2) + (p1 + p3) after them.
template <class T>
void ownResizeRowCubicX(const T* src, int32_t n, const int32_t* xIndex, const float* xWeights,
                        float* dst) {
    const auto products = [&](ptrdiff_t i) {
        return loadFloat4(src + xIndex[i] - 1) * Float4::load(xWeights + 4 * i);
    };
    ptrdiff_t i = 0;
    for (; i + 4 <= n; i += 4) {
        const Float4 first = pairSums(products(i), products(i + 1));
        pairSums(first, pairSums(products(i + 2), products(i + 3))).store(dst + i);
    }
    for (; i < n; ++i) {
        const T* p = src + xIndex[i] - 1;
        const float* w = xWeights + 4 * i;
        const float p0 = float(p[0]) * w[0], p1 = float(p[1]) * w[1];
        const float p2 = float(p[2]) * w[2], p3 = float(p[3]) * w[3];
        dst[i] = (p0 + p2) + (p1 + p3);
    }
}

/// Four columns of an 8u row whose taps lie within one 16-byte load from the first tap on: the
/// shuffles that gather tap k of the four columns, and their weights for it.
struct CubicQuad {
    Int4 picks[4];
    Float4 weights[4];
};

/// The 8u horizontal cubic kernel, with `quads` for its first columns: the same sums from fewer
/// loads. The loads reach no further than the quads' own taps.
inline void ownResizeRowCubicX_8u(const uint8_t* src, int32_t n, const int32_t* xIndex,
                                  const float* xWeights, const CubicQuad* quads, int32_t quadCount,
                                  float* dst) {
    ptrdiff_t i = 0;
    for (int32_t q = 0; q < quadCount; ++q, i += 4) {
        const __m128i taps = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + xIndex[i] - 1));
        const auto product = [&](int k) {
            return Float4(Int4(_mm_shuffle_epi8(taps, quads[q].picks[k].v))) * quads[q].weights[k];
        };
        ((product(0) + product(1)) + (product(2) + product(3))).store(dst + i);
    }
    ownResizeRowCubicX(src, n - int32_t(i), xIndex + i, xWeights + 4 * i, dst + i);
}

/// Fills the quads for the leading groups of four of n columns whose taps fit one load, and
/// returns how many there are.
inline int32_t buildCubicQuads(int32_t n, const int32_t* xIndex, const float* xWeights,
                               CubicQuad* quads) {
    if (n < 4) return 0;
    const int32_t lastTap = xIndex[n - 1] + 2;
    ptrdiff_t q = 0;
    for (; 4 * q + 4 <= n; ++q) {
        const int32_t* index = xIndex + 4 * q;
        const int32_t first = index[0] - 1;
        if (index[3] + 2 - first >= 16 || first > lastTap - 15) break;
        const Int4 offsets = Int4::load(index) - (first + 1);
        for (int32_t k = 0; k < 4; ++k) {
            quads[q].picks[k] = offsets + (k - 0x100);  // The upper three bytes pick zeros.
            const float* w = xWeights + 16 * q + k;
            quads[q].weights[k] = Float4(w[0], w[4], w[8], w[12]);
        }
    }
    return int32_t(q);
}

/// out = (r1 - r0) * w + r0, rounded for the element type by the interior's rule.
template <class Out>
void ownResizeRowLinearY(Out* dst, int32_t n, float w, const float* r0, const float* r1) {
    const Float4 w4(w);
    storeInnerRow(
        dst, n,
        [=](int32_t i) {
            const Float4 a = Float4::load(r0 + i);
            return (Float4::load(r1 + i) - a) * w4 + a;
        },
        [=](int32_t i) { return (r1[i] - r0[i]) * w + r0[i]; });
}

/// out = (1 - w) * p0 + w * p1, rounded by the interior's rule: the z blend of two planes.
template <class Out>
void ownResizeRowLinearZ(Out* dst, int32_t n, float w, const float* p0, const float* p1) {
    const float v = 1 - w;
    const Float4 w4(w), v4(v);
    storeInnerRow(
        dst, n, [=](int32_t i) { return v4 * Float4::load(p0 + i) + w4 * Float4::load(p1 + i); },
        [=](int32_t i) { return v * p0[i] + w * p1[i]; });
}

/// out = (r0 * w0 + r1 * w1) + (r2 * w2 + r3 * w3), rounded by the interior's rule: the y blend
/// of four rows, or the z blend of four planes.
template <class Out>
void ownResizeRowCubicY(Out* dst, int32_t n, const float* w, const std::array<const float*, 4>& r) {
    const float w0 = w[0], w1 = w[1], w2 = w[2], w3 = w[3];
    const Float4 v0(w0), v1(w1), v2(w2), v3(w3);
    const float *r0 = r[0], *r1 = r[1], *r2 = r[2], *r3 = r[3];
    storeInnerRow(
        dst, n,
        [=](int32_t i) {
            return (Float4::load(r0 + i) * v0 + Float4::load(r1 + i) * v1) +
                   (Float4::load(r2 + i) * v2 + Float4::load(r3 + i) * v3);
        },
        [=](int32_t i) { return (r0[i] * w0 + r1[i] * w1) + (r2[i] * w2 + r3[i] * w3); });
}

// 8u linear works in fixed point: weights are 14-bit fractions, and rows of u16 hold the value
// times 64. Every sum stays below 2^28, and every shifted result inside its element type.

/// out = (a * w0 + b * w1 + 128) >> 8: the value times 64, rounded half up.
inline void ownResizeRowLinearX_8u(const uint8_t* src, int32_t n, const int32_t* xIndex,
                                   const uint16_t* xPairs, uint16_t* dst) {
    ptrdiff_t i = 0;
    for (; i + 4 <= n; i += 4) {
        const LaneAddresses<uint8_t> at{src + xIndex[i], src + xIndex[i + 1], src + xIndex[i + 2],
                                        src + xIndex[i + 3]};
        const Int4 taps = bytesAsWords<0, 1>(columns::gather2Bytes(at, 0));
        const Int4 sums = (dotWords(taps, Int4::load(xPairs + 2 * i)) + 128) >> 8;
        storeUnaligned(dst + i, _mm_cvtsi128_si64(_mm_packs_epi32(sums.v, sums.v)));
    }
    for (; i < n; ++i) {
        const uint8_t* p = src + xIndex[i];
        dst[i] = uint16_t((p[0] * xPairs[2 * i] + p[1] * xPairs[2 * i + 1] + 128) >> 8);
    }
}

/// out = (r0 * (16384 - w) + r1 * w + 2^(Shift - 1)) >> Shift, saturated to Out: Shift 14 keeps
/// the scale of the rows, and 20 gives 8-bit voxels.
template <int Shift, class Out>
void ownResizeRowBlend_8u(Out* dst, int32_t n, uint32_t w, const uint16_t* r0, const uint16_t* r1) {
    constexpr int32_t kHalf = 1 << (Shift - 1);
    const __m128i weights = _mm_set1_epi32(wordPair(int32_t(16384 - w), int32_t(w)));
    const __m128i half = _mm_set1_epi32(kHalf);
    // Eight sums, saturated to signed words.
    const auto blend8 = [&](int32_t i) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r0 + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r1 + i));
        const __m128i low = _mm_madd_epi16(_mm_unpacklo_epi16(a, b), weights);
        const __m128i high = _mm_madd_epi16(_mm_unpackhi_epi16(a, b), weights);
        return _mm_packs_epi32(_mm_srai_epi32(_mm_add_epi32(low, half), Shift),
                               _mm_srai_epi32(_mm_add_epi32(high, half), Shift));
    };
    constexpr int32_t kStep = 16 / sizeof(Out);
    int32_t i = 0;
    for (; i + kStep <= n; i += kStep) {
        __m128i out = blend8(i);
        if constexpr (sizeof(Out) == 1) out = _mm_packus_epi16(out, blend8(i + 8));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), out);
    }
    for (; i < n; ++i) {
        dst[i] = saturate<Out>((r0[i] * int32_t(16384 - w) + r1[i] * int32_t(w) + kHalf) >> Shift);
    }
}

}  // namespace kvtr
