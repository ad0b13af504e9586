/*
 * Evaluates bands 0 to order in single precision, four directions at a time, with factors from two
 * triangular tables indexed by firstFactor. Bands 0 and 1 come straight from table A. Each later
 * band reads the two before it from the same basis array, so bands must be written in ascending
 * order.
 */
#include "sh/recurrence.h"

#include "sh/lanes.h"
#include "sh/state.h"

namespace kvtr {
namespace {

struct Tables {
    const float *a, *b;
};

/// Band l, from 2 on.
[[gnu::always_inline]] inline void writeBand(int32_t l, Tables tables, Direction4 d,
                                             Float4* basis) {
    const float* a = tables.a + firstFactor(l);
    const float* b = tables.b + firstFactor(l);
    Float4* band = basis + bandCentre(l);
    const Float4* previous = basis + bandCentre(l - 1);
    const Float4* second = basis + bandCentre(l - 2);

    // The previous band's outermost pair, times x + iy and times z.
    const Float4 cosine = previous[l - 1], sine = previous[1 - l];
    band[l] = (cosine * d.x - sine * d.y) * a[l];
    band[-l] = (cosine * d.y + sine * d.x) * a[l];
    band[l - 1] = (a[l - 1] * d.z) * cosine;
    band[1 - l] = (a[l - 1] * d.z) * sine;

    // Legendre's three-term recurrence for the rest.
    band[0] = (a[0] * d.z) * previous[0] + b[0] * second[0];
    // Stops at l - 2, the last order that band l - 2 has. For l = 4, second[3] would be basis[9],
    // which already belongs to band 3.
    for (int32_t m = 1; m <= l - 2; ++m) {
        const Float4 az = a[m] * d.z, bm = b[m];
        band[m] = az * previous[m] + bm * second[m];
        band[-m] = az * previous[-m] + bm * second[-m];
    }
}

/// Bands L to `order`. Each band has its own straight code, with constant offsets.
template <int32_t L>
[[gnu::always_inline]] inline void writeBandsFrom(Tables tables, Direction4 d, int32_t order,
                                                  Float4* basis) {
    if constexpr (L == 0) {
        basis[0] = tables.a[0];
    } else if constexpr (L == 1) {
        // Band 1 starts at entry 1 of table A: a[1] serves m = 0, a[2] both m = -1 and m = 1.
        basis[1] = tables.a[2] * d.y;
        basis[2] = tables.a[1] * d.z;
        basis[3] = tables.a[2] * d.x;
    } else {
        writeBand(L, tables, d, basis);
    }
    if constexpr (L < kMaxSHOrder) {
        if (L < order) writeBandsFrom<L + 1>(tables, d, order, basis);
    }
}

}  // namespace

Status ownSHRecurrent_32f(const float* pRecA, const float* pRecB, const float* pX, const float* pY,
                          const float* pZ, int32_t count, float* pDst, int32_t order) {
    // A recurrent state may allow orders above 15, for which the lane buffer of 256 values has no
    // room.
    if (order < 0 || order > kMaxSHOrder) return StatusBadOrder;
    evaluateInLanes<LargeOutput::PastCaches>({pX, pY, pZ, count}, basisSize(order), pDst,
                                             [=](Direction4 d, Float4* basis) {
                                                 writeBandsFrom<0>({pRecA, pRecB}, d, order, basis);
                                             });
    return StatusOk;
}

}  // namespace kvtr
