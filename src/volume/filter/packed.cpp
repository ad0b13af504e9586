// Eight consecutive samples are four pairs, and one multiply-add with a pair of coefficients
// advances the sums of four columns that lie two apart. So the even and the odd columns are summed
// separately, from loads one sample apart, and are interleaved only once, when they are stored.

#include "volume/filter/packed.h"

#include <algorithm>

namespace kvtr {
namespace {

/// Four 64-bit sums, for the kernels that can overflow an Int4.
struct WideSums {
    __m128i low = _mm_setzero_si128(), high = _mm_setzero_si128();

    void operator+=(Int4 terms) {
        const Int4 signs = terms >> 31;
        low = _mm_add_epi64(low, _mm_unpacklo_epi32(terms.v, signs.v));
        high = _mm_add_epi64(high, _mm_unpackhi_epi32(terms.v, signs.v));
    }
};

inline Int4 quotients(Int4 sums, const FilterDivisor& by) {
    return ownFilterRoundSum_16s(sums, by);
}

Int4 quotients(WideSums sums, const FilterDivisor& by) {
    const auto lanes = std::bit_cast<std::array<int64_t, 4>>(sums);
    const auto lane = [&](int i) { return saturate<int16_t>(ownFilterRoundSum_16s(lanes[i], by)); };
    return {lane(0), lane(1), lane(2), lane(3)};
}

/// Lane i is samples 2i and 2i + 1 times the two coefficients of `pair`, added.
Int4 multiplyPairs(Int4 samples, Int4 pair) {
    return Int4(_mm_madd_epi16(samples.v, pair.v));
}

/// The window sums of eight consecutive columns. No sample outside their windows is read.
template <class Sums>
struct EightColumns {
    Sums even{}, odd{};

    void addTwoTaps(const int16_t* samples, Int4 pair) {
        even += multiplyPairs(Int4::load(samples), pair);
        odd += multiplyPairs(Int4::load(samples + 1), pair);
    }

    /// For the pair (c, 0). The odd columns take (0, c) instead of a load one sample further.
    void addLastTap(const int16_t* samples, Int4 pair) {
        Int4 loaded = Int4::load(samples);
        asm("" : "+x"(loaded.v));  // Loads limit the speed, and the compiler would repeat this one.
        even += multiplyPairs(loaded, pair);
        odd += multiplyPairs(loaded, pair << 16);
    }

    void store(int16_t* dst, const FilterDivisor& by) const {
        const __m128i words = _mm_packs_epi32(quotients(even, by).v, quotients(odd, by).v);
        Int4(_mm_unpacklo_epi16(words, _mm_unpackhi_epi64(words, words))).store(dst);
    }
};

constexpr int32_t kAnyWidth = 0;

/// Filters 16 consecutive voxels, with their sums in registers throughout.
template <class Sums, int32_t KernelWidth>
void filterSixteen(SourceWindow window, PackedKernel kernel, const FilterDivisor& by,
                   int16_t* dst) {
    const int32_t taps = KernelWidth == kAnyWidth ? kernel.size.width : KernelWidth;
    const Int4* pair = kernel.pairs;
    EightColumns<Sums> left, right;
    for (ptrdiff_t k = 0; k < kernel.size.depth; ++k) {
        for (ptrdiff_t j = 0; j < kernel.size.height; ++j) {
            const int16_t* samples = window.row(j, k);
            for (int32_t i = 0; i < taps / 2; ++i, ++pair, samples += 2) {
                left.addTwoTaps(samples, *pair);
                right.addTwoTaps(samples + 8, *pair);
            }
            if (taps % 2 != 0) {
                left.addLastTap(samples, *pair);
                right.addLastTap(samples + 8, *pair);
                ++pair;
            }
        }
    }
    left.store(dst, by);
    right.store(dst + 8, by);
}

template <class Sums, int32_t KernelWidth>
void ownFilterRow_16s(const SourceWindow& window, const PackedKernel& kernel,
                      const FilterDivisor& by, int16_t* dst, int32_t width) {
    for (ptrdiff_t next = 0; next < width; next += kMinPackedWidth) {
        // The last step ends with the row, and may repeat some voxels of the one before.
        const ptrdiff_t x = std::min<ptrdiff_t>(next, width - kMinPackedWidth);
        filterSixteen<Sums, KernelWidth>(window.movedBy(x, 0, 0), kernel, by, dst + x);
    }
}

/// Whether the window sum fits in 32 bits for every source.
bool sumsFitInt32(FlippedKernel kernel) {
    int64_t lowest = 0, highest = 0;
    for (const int64_t coefficient : kernel.coefficients()) {
        lowest += std::min(coefficient * INT16_MIN, coefficient * INT16_MAX);
        highest += std::max(coefficient * INT16_MIN, coefficient * INT16_MAX);
    }
    return lowest >= INT32_MIN && highest <= INT32_MAX;
}

}  // namespace

bool isPackable(FlippedKernel kernel) {
    return std::ranges::all_of(kernel.coefficients(), [](int32_t coefficient) {
        return coefficient > INT16_MIN && coefficient < INT16_MAX;
    });
}

PackedKernel ownFilterPackKernel_16s(FlippedKernel kernel, uint8_t* storage) {
    const auto [width, height, depth] = kernel.size;
    Int4* const pairs = alignUp<Int4>(storage, alignof(Int4));
    Int4* next = pairs;
    for (ptrdiff_t k = 0; k < depth; ++k) {
        for (ptrdiff_t j = 0; j < height; ++j) {
            const auto taps = kernel.row(j, k);
            for (ptrdiff_t i = 0; i < width; i += 2) {
                const int32_t second = i + 1 < width ? taps[i + 1] : 0;
                *next++ = Int4((taps[i] & 0xFFFF) | (second << 16));
            }
        }
    }
    return {pairs, kernel.size};
}

PackedRowFilter rowFilterFor(FlippedKernel kernel) {
    if (!sumsFitInt32(kernel)) return ownFilterRow_16s<WideSums, kAnyWidth>;
    switch (kernel.size.width) {
        case 3: return ownFilterRow_16s<Int4, 3>;
        case 5: return ownFilterRow_16s<Int4, 5>;
        case 7: return ownFilterRow_16s<Int4, 7>;
        default: return ownFilterRow_16s<Int4, kAnyWidth>;
    }
}

}  // namespace kvtr
