/*
 * Computes the directions of eye rays for a block of pixels, of reflected rays, and of rays from a
 * light to surface points. Eye rays are built one component plane at a time, by one of two loops
 * chosen by the block's width. Reflection and shadow rays go through the packet loops of rays.h.
 * The shadow entry also rewrites the mask, so rays it rejects count as inactive in whatever uses
 * that mask next.
 */
#include "raytrace/shading/casting.h"

#include "raytrace/shading/rays.h"

namespace kvtr {
namespace {

/// The sine of 0.1 degrees.
constexpr float kMinShadowDot = 0.0017453292f;

/// One component of the eye rays through a block whose first pixel is (firstX, firstY).
struct EyeComponent {
    float origin, perColumn, perRow;
    float firstX, firstY;

    float at(float x, float y) const {
        // With origin 1, steps of 0.5 per column and 0.25 per row, and first pixel (8, 4), at(2,
        // 0) is (0.25 * 4 + 1) + 0.5 * 10 = 7.
        return (perRow * (y + firstY) + origin) + perColumn * (x + firstX);
    }
};

void castEyeGeneral(EyeComponent eye, float* plane, ImageSize size) {
    for (int32_t y = 0; y < size.height; ++y) {
        for (int32_t x = 0; x < size.width; ++x) *plane++ = eye.at(float(x), float(y));
    }
}

/// Steps from row to row by addition, so its last bits drift from the general path's.
void ownCastEyeSimd_32f(EyeComponent eye, float* plane, ImageSize size) {
    float rowStart = eye.at(0, 0);
    for (int32_t y = 0; y < size.height; ++y, rowStart += eye.perRow) {
        // The columns restart at 0 in each row, since rowStart already includes firstX. Only
        // rowStart gathers rounding errors.
        Float4 columns(0, 1, 2, 3);
        // Four values are stored at a time, so the width must be a multiple of 4; a width of 6
        // would store 8 values for each row.
        for (int32_t x = 0; x < size.width; x += 4, columns += 4.0f, plane += 4) {
            (eye.perColumn * columns + rowStart).store(plane);
        }
    }
}

}  // namespace

Status ownCastEye_32f(const float* pImageOrigin, const float* pColumnStep, const float* pRowStep,
                      int32_t blockColumn, int32_t blockRow, ImageSize wholeBlock,
                      float* const* pDirections, ImageSize size) {
    if (anyNull(pImageOrigin, pColumnStep, pRowStep, pDirections)) return StatusNullPointer;
    if (size.width < 1 || size.height < 1) return StatusOk;
    // Offsets count whole blocks, so column 3 of 16-pixel blocks starts at 48 even if this block
    // is narrower. The 64-bit product cannot overflow.
    const auto firstX = float(int64_t{blockColumn} * wholeBlock.width);
    const auto firstY = float(int64_t{blockRow} * wholeBlock.height);
    const auto cast = size.width % 4 == 0 ? ownCastEyeSimd_32f : castEyeGeneral;
    for (int c = 0; c < 3; ++c) {
        cast({pImageOrigin[c], pColumnStep[c], pRowStep[c], firstX, firstY}, pDirections[c], size);
    }
    return StatusOk;
}

Status ownCastReflectionRay_32f(const float* const* pIncident, const int32_t* pMask,
                                const float* const* pNormals, float* const* pReflected,
                                int32_t length) {
    if (anyNull(pIncident, pMask, pNormals, pReflected)) return StatusNullPointer;
    forEachRayOnPath(length % 4 == 0, length, [=](auto rays) {
        const auto v = rays.load(pIncident), n = rays.load(pNormals);
        // Single rays add the x product last. Another order could change the last bits.
        const auto along = rays.kFour ? dot(v, n) : (v[1] * n[1] + v[2] * n[2]) + n[0] * v[0];
        // Mirrors v about a unit normal: v = (1, -1, 0) and n = (0, 1, 0) give along = -1 and the
        // result (1, 1, 0).
        rays.store(pReflected, zeroUnless(rays.active(pMask), v - n * (along + along)));
    });
    return StatusOk;
}

Status ownCastShadowSO_32f(const float* pLight, const float* pReferences,
                           const float* const* pNormals, const float* const* pPoints,
                           int32_t* pMask, float* pDots, float* const* pDirections,
                           int32_t length) {
    if (anyNull(pLight, pReferences, pNormals, pPoints, pMask, pDots, pDirections)) {
        return StatusNullPointer;
    }
    forEachRay(length, [=]<class Real>(Rays<Real> rays) {
        const auto direction = rays.load(pPoints) - Vec3<Real>::load(pLight);
        const Real facing = dot(direction, rays.load(pNormals));
        const auto active = rays.active(pMask);
        const auto steep = abs(facing) >= kMinShadowDot;
        // The reference and the dot product must share a sign: -0.5 and -2 pass, -0.5 and 2 do
        // not, and a zero reference rejects the ray.
        const auto sameSide = rays.load(pReferences) * facing > 0.0f;
        const auto survives = active & steep & sameSide;

        rays.store(pDots, zeroUnless(survives, abs(facing)));
        rays.store(pDirections, zeroUnless(survives, direction));
        // A single ray that was inactive keeps its mask value; one in a group does not.
        if (rays.kFour || any(active)) rays.store(pMask, select(survives, rays.load(pMask), -1));
    });
    return StatusOk;
}

}  // namespace kvtr
