#include "sh/closed_forms.h"

#include <bit>
#include <utility>

#include "primitives/address.h"
#include "sh/lanes.h"
#include "sh/polynomials.h"
#include "sh/powers.h"

namespace kvtr {
namespace {

/// 0 to N - 1, for expanding a formula over its terms or a step over the bands.
template <int32_t N>
constexpr std::make_integer_sequence<int32_t, N> kBelow{};

template <int32_t... Values>
using Indices = std::integer_sequence<int32_t, Values...>;

/// The terms of (x + iy)^M with the powers First, First + 2, ... of y, each divided by (xy)^Out.
template <int32_t M, int32_t First, int32_t Out, int32_t... K>
Double4 sectoralSum(const Powers& x, const Powers& y, Indices<K...>) {
    constexpr double kCoefficients[] = {sectoralCoefficient(M, First + 2 * K)...};
    return (... + (kCoefficients[K] * (x[M - First - 2 * K - Out] * y[First + 2 * K - Out])));
}

/// The polynomial of legendreForm(L, M), divided by z^Out.
template <int32_t L, int32_t M, int32_t Out, int32_t... K>
Double4 legendreSum(const Powers& z, Indices<K...>) {
    constexpr LegendreForm kForm = legendreForm(L, M);
    return (... + (double(kForm.coefficients[K]) * z[L - M - 2 * K - Out]));
}

/// What the bands of four directions are made of, built up one degree at a time.
class ClosedForms {
public:
    explicit ClosedForms(const Direction4& d) : x_(d.x), y_(d.y), z_(d.z) {}

    /// Adds what band N needs beyond the bands below it.
    template <int32_t N, RoundedPowers Rounded>
    void addDegree() {
        if constexpr (N >= 2) {
            x_.form<Rounded.xy, N>();
            y_.form<Rounded.xy, N>();
            // The odd powers of z end at the fifth, so the 14th is not a square.
            if constexpr (N % 2 == 0 || (N <= 5 && (Rounded.z & exponent(N)) != 0)) {
                z_.form<Rounded.z, N, N == 14 ? 6 : N / 2>();
            }
        }
        if constexpr (N >= 1) addSectoralPair<N>();
    }

    /// Writes Y(L, m) to centre[m]. The degrees up to L must have been added.
    template <int32_t L>
    [[gnu::flatten]] void writeBand(Float4* centre) const {
        [&]<int32_t... M>(Indices<M...>) {
            (..., writePair<L, M>(centre));
        }
        (kBelow<L + 1>);
    }

private:
    template <int32_t M>
    [[gnu::flatten]] void addSectoralPair() {
        // The sines of orders 2, 4 and 8 are xy times a polynomial in the even powers.
        constexpr bool kFactored = M > 1 && std::has_single_bit(uint32_t{M});
        const Double4 sine = sectoralSum<M, 1, kFactored>(x_, y_, kBelow<(M + 1) / 2>);
        sines_[M] = kFactored ? x_[1] * y_[1] * sine : sine;
        cosines_[M] = sectoralSum<M, 0, 0>(x_, y_, kBelow<M / 2 + 1>);
    }

    template <int32_t L, int32_t M>
    void writePair(Float4* centre) const {
        // An odd polynomial is z times one in the even powers, except 17 z^5 - 10 z^3 + z.
        constexpr bool kFactored = (L - M) % 2 == 1 && !(L == 9 && M == 4);
        constexpr LegendreForm kForm = legendreForm(L, M);
        const Double4 sum = legendreSum<L, M, kFactored>(z_, kBelow<kForm.terms>);
        const Double4 legendre = kForm.scale * (kFactored ? z_[1] * sum : sum);
        if constexpr (M == 0) {
            centre[0] = Float4(legendre);
        } else {
            centre[-M] = Float4(legendre * sines_[M]);
            centre[M] = Float4(legendre * cosines_[M]);
        }
    }

    Powers x_, y_, z_;
    Double4 cosines_[kMaxSHOrder + 1], sines_[kMaxSHOrder + 1];  ///< S(m) and S(-m), from m = 1.
};

/// Bands L to `order`.
template <int32_t L>
void writeBandsFrom(ClosedForms& forms, int32_t order, Float4* basis) {
    forms.addDegree<L, kDirectRounding>();
    forms.writeBand<L>(basis + bandCentre(L));
    if constexpr (L < kMaxSHOrder) {
        if (L < order) writeBandsFrom<L + 1>(forms, order, basis);
    }
}

template <int32_t L>
void writeOneBand(const Direction4& d, Float4* band) {
    ClosedForms forms(d);
    [&]<int32_t... N>(Indices<N...>) {
        (..., forms.addDegree<N, oneBandRounding(L)>());
    }
    (kBelow<L + 1>);
    forms.writeBand<L>(band + L);
}

constexpr auto kOneBandRoutines = []<int32_t... L>(Indices<L...>) {
    return std::array{&writeOneBand<L>...};
}
(kBelow<kMaxSHOrder + 1>);

}  // namespace

Status ownSHDirect_32f(const float* pX, const float* pY, const float* pZ, int32_t count,
                       float* pDst, uint32_t order) {
    if (order > kMaxSHOrder) return StatusBadOrder;
    evaluateInLanes({pX, pY, pZ, count}, basisSize(order), pDst, [=](Direction4 d, Float4* basis) {
        ClosedForms forms(d);
        writeBandsFrom<0>(forms, order, basis);
    });
    return StatusOk;
}

Status ownSHBand_32f(const float* pX, const float* pY, const float* pZ, int32_t count, float* pDst,
                     uint32_t band) {
    if (anyNull(pX, pY, pZ, pDst)) return StatusNullPointer;
    if (band > kMaxSHOrder) return StatusBadOrder;
    if (count == 0) return StatusBadSize;
    evaluateInLanes({pX, pY, pZ, count}, bandSize(band), pDst, kOneBandRoutines[band]);
    return StatusOk;
}

}  // namespace kvtr
