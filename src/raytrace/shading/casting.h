// The directions of eye, reflection and shadow rays. kvtr.h documents the entries.
#pragma once

#include "kvtr.h"

namespace kvtr {

// Fills direction planes for eye, reflection and shadow rays, none of which are normalised here.
// The eye entry takes no mask and writes size.width * size.height values to each plane, row by
// row.
Status ownCastEye_32f(const float* pImageOrigin, const float* pColumnStep, const float* pRowStep,
                      int32_t blockColumn, int32_t blockRow, ImageSize wholeBlock,
                      float* const* pDirections, ImageSize size);
Status ownCastReflectionRay_32f(const float* const* pIncident, const int32_t* pMask,
                                const float* const* pNormals, float* const* pReflected,
                                int32_t length);
// pMask is both input and output: surviving rays keep their value.
Status ownCastShadowSO_32f(const float* pLight, const float* pReferences,
                           const float* const* pNormals, const float* const* pPoints,
                           int32_t* pMask, float* pDots, float* const* pDirections, int32_t length);

}  // namespace kvtr
