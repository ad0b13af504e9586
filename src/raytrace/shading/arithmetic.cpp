/*
 * Runs masked arithmetic over packets of rays, where a mask value above -1 marks a ray as active.
 * Each entry rejects null arguments first, then hands a generic lambda to the loops of rays.h,
 * which call it with one ray or with four. Some entries also ask takesWidePath which path applies,
 * because the two paths round differently or treat inactive rays differently. Inactive rays still
 * get a defined result: an unchanged sum, a distance of 1, or a zero whose sign depends on the
 * entry.
 */
#include "raytrace/shading/arithmetic.h"

#include <bit>

#include "raytrace/shading/rays.h"

namespace kvtr {
namespace {

/// A factor that clears inactive rays, but keeps the sign of their zero and turns infinity to NaN.
template <class R>
auto oneIfActive(R rays, const int32_t* mask) {
    // Multiplying by this factor differs from selecting zero: an inactive -2 becomes -0 and an
    // inactive infinity becomes NaN.
    return zeroUnless(rays.active(mask), typename R::Real(1.0f));
}

/// What dividing by a zero of either sign gives.
template <class Real>
Real quotientByZero(Real dividend) {
    // The divisor's sign plays no part: 3 / -0 gives +infinity here, where plain division would
    // give -infinity. Zero and NaN dividends fail both comparisons and get the NaN.
    const Real infinity = std::numeric_limits<float>::infinity();
    const Real invalid = std::bit_cast<float>(0xFFC0'0000);
    return select(dividend > 0.0f, infinity, select(dividend < 0.0f, -infinity, invalid));
}

}  // namespace

// Adds source * weight * factor to the sums of active rays, with one weight for each ray and one
// factor for each component.
Status ownAddMulMul_32f_AC1P3IM(const float* pFactors, const float* pWeights,
                                const float* const* pSrc, const int32_t* pMask, float* const* pSums,
                                int32_t length) {
    if (anyNull(pFactors, pWeights, pSrc, pMask, pSums)) return StatusNullPointer;
    const bool wide = takesWidePath(length, pWeights, pSrc, pMask, pSums);
    // Single rays run until pWeights reaches a 16-byte boundary. If it starts 12 bytes short of
    // one, a length of 10 runs as 3 single rays, one group of 4, then 3 single rays.
    const auto head = ptrdiff_t(bytesToBoundary(pWeights, 16) / sizeof(float));
    forEachRay(length, head, [=]<class R>(R rays) {
        const auto active = rays.active(pMask);
        // Skipping is only possible on the wide path, where an inactive sum is stored back
        // unchanged.
        if (wide && !any(active)) return;
        const auto weight = rays.load(pWeights);
        auto terms = rays.load(pSrc);
        for (int c = 0; c < 3; ++c) {
            // The order of the products matters: for 1e30, weight 1e20 and factor 1e-20 the wide
            // path overflows to infinity, while the other reaches 1e30.
            terms[c] = wide ? (terms[c] * weight) * pFactors[c] : (terms[c] * pFactors[c]) * weight;
        }
        // The general path's groups add +0 to an inactive sum, which shows in a sum of -0.
        const auto sums = rays.load(pSums);
        rays.store(pSums, R::kFour && !wide ? sums + zeroUnless(active, terms)
                                            : select(active, sums + terms, sums));
    });
    return StatusOk;
}

// The squared distance is raised to at least 1 before the root, so an offset of (3, 4, 0) gives 5
// and one of (0.3, 0, 0) gives 1. A NaN becomes 1 in a group but stays NaN in a single ray.
Status ownDistAttenuationSO_32f_M(const float* pOrigin, const float* const* pPoints,
                                  const int32_t* pMask, float* pDistances, int32_t length) {
    if (anyNull(pOrigin, pPoints, pMask, pDistances)) return StatusNullPointer;
    const bool wide = takesWidePath(length, pPoints, pMask, pDistances);
    forEachRayOnPath(wide, length, [=]<class Real>(Rays<Real> rays) {
        const auto offset = rays.load(pPoints) - Vec3<Real>::load(pOrigin);
        const Real squared = dot(offset, offset), one = 1.0f;
        // The paths differ for a NaN, for which max gives its second operand.
        const Real atLeastOne = rays.kFour ? max(squared, one) : max(one, squared);
        rays.store(pDistances, select(rays.active(pMask), sqrt(atLeastOne), one));
    });
    return StatusOk;
}

Status ownDiv_32f_C1IM(const float* pDivisors, const int32_t* pMask, float* pValues,
                       int32_t length) {
    if (anyNull(pDivisors, pMask, pValues)) return StatusNullPointer;
    // The loops take the operation by value, so the flag is captured by reference to reach the
    // return statement.
    bool dividedByZero = false;
    forEachRay(length, [=, &dividedByZero](auto rays) {
        const auto dividend = rays.load(pValues), divisor = rays.load(pDivisors);
        const auto active = rays.active(pMask), byZero = divisor == 0.0f;
        // A zero divisor of an inactive ray is not reported.
        dividedByZero |= any(active & byZero);
        // The division runs in all lanes, and the select then replaces those with a zero divisor.
        const auto quotient = select(byZero, quotientByZero(dividend), dividend / divisor);
        rays.store(pValues, zeroUnless(active, quotient));
    });
    return dividedByZero ? StatusDivisionByZero : StatusOk;
}

Status ownDotChangeNorm_32f_IM(const float* const* pDirections, const int32_t* pMask,
                               float* const* pNormals, float* pDots, int32_t length) {
    if (anyNull(pDirections, pMask, pNormals, pDots)) return StatusNullPointer;
    forEachRay(length, [=](auto rays) {
        const auto normal = rays.load(pNormals);
        // An inactive ray's product is zero, so the test below leaves its normal as it was.
        const auto product = zeroUnless(rays.active(pMask), dot(rays.load(pDirections), normal));
        const auto facesAway = product > 0.0f;
        // Normal and product change sign together, so a product of 1 is stored as -1 beside the
        // reversed normal, and no stored product is positive.
        rays.store(pNormals, select(facesAway, -normal, normal));
        rays.store(pDots, select(facesAway, -product, product));
    });
    return StatusOk;
}

Status ownDot_32f_P3C1M(const float* const* pA, const float* const* pB, const int32_t* pMask,
                        float* pDots, int32_t length) {
    if (anyNull(pA, pB, pMask, pDots)) return StatusNullPointer;
    forEachRay(length, [=](auto rays) {
        rays.store(pDots, zeroUnless(rays.active(pMask), dot(rays.load(pA), rays.load(pB))));
    });
    return StatusOk;
}

Status ownMul_32f_C1IM(const float* pFactors, const int32_t* pMask, float* pValues,
                       int32_t length) {
    if (anyNull(pFactors, pMask, pValues)) return StatusNullPointer;
    forEachRay(length, [=](auto rays) {
        rays.store(pValues, (rays.load(pValues) * rays.load(pFactors)) * oneIfActive(rays, pMask));
    });
    return StatusOk;
}

Status ownMul_32f_C1P3IM(const float* pFactors, const int32_t* pMask, float* const* pValues,
                         int32_t length) {
    if (anyNull(pFactors, pMask, pValues)) return StatusNullPointer;
    // The path decides what inactive rays receive: +0 if wide, otherwise their product times zero,
    // which can be -0 or NaN.
    const bool wide = takesWidePath(length, pFactors, pMask, pValues);
    forEachRay(length, [=](auto rays) {
        const auto product = rays.load(pValues) * rays.load(pFactors);
        rays.store(pValues, wide ? zeroUnless(rays.active(pMask), product)
                                 : product * oneIfActive(rays, pMask));
    });
    return StatusOk;
}

}  // namespace kvtr
