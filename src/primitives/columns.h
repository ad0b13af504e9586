// Short runs of elements from four unrelated addresses, as one vector per position in the run.
#pragma once

#include <array>

#include "primitives/address.h"
#include "primitives/vector.h"

namespace kvtr {

/// The address of each lane's run.
template <class T>
using LaneAddresses = std::array<const T*, 4>;

namespace columns {

/// Lane i holds the 2 bytes at p[i] + offset.
template <class T>
Int4 gather2Bytes(const LaneAddresses<T>& p, ptrdiff_t offset) {
    const auto at = [&](int lane) { return loadUnaligned<uint16_t>(p[lane] + offset); };
    __m128i lanes = _mm_cvtsi32_si128(at(0));
    lanes = _mm_insert_epi16(lanes, at(1), 2);
    lanes = _mm_insert_epi16(lanes, at(2), 4);
    return Int4(_mm_insert_epi16(lanes, at(3), 6));
}

/// Lane i holds the 4 bytes at p[i] + offset.
template <class T>
Int4 gather4Bytes(const LaneAddresses<T>& p, ptrdiff_t offset) {
    const auto at = [&](int lane) { return loadUnaligned<int32_t>(p[lane] + offset); };
    return {at(0), at(1), at(2), at(3)};
}

/// Lane i of the two results holds the two halves of the 8 bytes at p[i] + offset.
template <class T>
std::array<Float4, 2> gather8Bytes(const LaneAddresses<T>& p, ptrdiff_t offset) {
    const auto at = [&](int lane) { return loadUnaligned<double>(p[lane] + offset); };
    const Float4 low(_mm_castpd_ps(_mm_setr_pd(at(0), at(1))));
    const Float4 high(_mm_castpd_ps(_mm_setr_pd(at(2), at(3))));
    return {shuffle<0, 2, 0, 2>(low, high), shuffle<1, 3, 1, 3>(low, high)};
}

inline Int4 shiftInZeros(Int4 a, int bits) {
    return Int4(_mm_srli_epi32(a.v, bits));
}

inline std::array<Float4, 2> widenWords(Int4 a) {
    return {Float4(a & 0xFFFF), Float4(shiftInZeros(a, 16))};
}

}  // namespace columns

/// Lane i of result k is p[i][offset + k] as a float, for k = 0 and 1. Reads nothing else.
inline std::array<Float4, 2> loadTwoColumns(const LaneAddresses<uint8_t>& p, ptrdiff_t offset = 0) {
    const Int4 bytes = columns::gather2Bytes(p, offset);
    return {Float4(bytes & 0xFF), Float4(bytes >> 8)};
}
inline std::array<Float4, 2> loadTwoColumns(const LaneAddresses<uint16_t>& p,
                                            ptrdiff_t offset = 0) {
    return columns::widenWords(columns::gather4Bytes(p, offset));
}
inline std::array<Float4, 2> loadTwoColumns(const LaneAddresses<float>& p, ptrdiff_t offset = 0) {
    return columns::gather8Bytes(p, offset);
}

/// The same for k from 0 to 3.
inline std::array<Float4, 4> loadFourColumns(const LaneAddresses<uint8_t>& p, ptrdiff_t offset) {
    const Int4 bytes = columns::gather4Bytes(p, offset);
    const auto column = [&](int32_t k) {
        const Int4 picks = Int4(0, 4, 8, 12) + (k - 0x100);  // The upper three bytes pick zeros.
        return Float4(Int4(_mm_shuffle_epi8(bytes.v, picks.v)));
    };
    return {column(0), column(1), column(2), column(3)};
}
inline std::array<Float4, 4> loadFourColumns(const LaneAddresses<uint16_t>& p, ptrdiff_t offset) {
    const auto [first, second] = columns::gather8Bytes(p, offset);
    const auto [a, b] = columns::widenWords(Int4(_mm_castps_si128(first.v)));
    const auto [c, d] = columns::widenWords(Int4(_mm_castps_si128(second.v)));
    return {a, b, c, d};
}
inline std::array<Float4, 4> loadFourColumns(const LaneAddresses<float>& p, ptrdiff_t offset) {
    const auto at = [&](int lane) { return Float4::load(p[lane] + offset); };
    return transpose({at(0), at(1), at(2), at(3)});
}

}  // namespace kvtr
