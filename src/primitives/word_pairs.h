// Fixed-point arithmetic on pairs of signed 16-bit words, one pair in an int32_t or in each lane of
// an Int4. The first word is the low half.
#pragma once

#include "primitives/vector.h"

namespace kvtr {

/// Both values must fit a word.
template <class Int>
constexpr Int wordPair(Int first, Int second) {
    return (first & 0xFFFF) | (second << 16);
}

/// Two of the four bytes of a value, widened to words.
template <int First, int Second>
int32_t bytesAsWords(int32_t bytes) {
    return wordPair((bytes >> 8 * First) & 0xFF, (bytes >> 8 * Second) & 0xFF);
}
template <int First, int Second>
Int4 bytesAsWords(Int4 bytes) {
    constexpr int32_t kPicks = wordPair(First - 0x100, Second - 0x100);  // High bytes pick zeros.
    const Int4 picks(kPicks, kPicks + 0x4'0004, kPicks + 0x8'0008, kPicks + 0xC'000C);
    return Int4(_mm_shuffle_epi8(bytes.v, picks.v));
}

/// The product of the first words plus the product of the second words.
inline int32_t dotWords(int32_t a, int32_t b) {
    return int16_t(a) * int16_t(b) + (a >> 16) * (b >> 16);
}
inline Int4 dotWords(Int4 a, Int4 b) {
    return Int4(_mm_madd_epi16(a.v, b.v));
}

}  // namespace kvtr
