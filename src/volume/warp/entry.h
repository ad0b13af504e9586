// The entries of the volume affine warp, which kvtr.h documents. Both builds share them.
#pragma once

#include "kvtr.h"

namespace kvtr {

Status ownWarpAffineGetBufSize(Cuboid srcVoi, Cuboid dstVoi, int32_t channels,
                               Interpolation interpolation, int32_t* size);

/// T is uint8_t, uint16_t or float.
template <class T>
Status ownWarpAffine(const T* const* src, VolumeSize srcSize, int32_t srcStep, Cuboid srcVoi,
                     T* const* dst, int32_t dstStep, Cuboid dstVoi, const AffineCoeffs3D* coeffs,
                     Interpolation interpolation);

}  // namespace kvtr
