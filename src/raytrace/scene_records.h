// The scene's box and the triangle records that the intersection queries read.
#pragma once

#include "kvtr.h"

namespace kvtr {

/// The bit of TriangleAccel::axes that marks a triangle normal to its dominant axis.
inline constexpr uint32_t kAxisAlignedTriangle = 0x8000'0000;

/// The dominant axis k of a triangle's normal and the two others.
struct TriangleAxes {
    int k, u, v;

    /// `axes` must not be 0, which marks a triangle without area.
    static constexpr TriangleAxes unpack(uint32_t axes) {
        return {int(axes >> 4 & 3), int(axes >> 2 & 3), int(axes & 3)};
    }

    constexpr uint32_t packed() const { return uint32_t(k << 4 | u << 2 | v); }
};

Status ownSetBoundBox_32f(const float* pVertices, int32_t vertexCount, BoundBox* pBound);
Status ownTriangleAccelGetSize(int32_t* pSize);
Status ownTriangleAccelInit(TriangleAccel* pAccel, const float* pVertices, const int32_t* pIndices,
                            int32_t triangleCount);

}  // namespace kvtr
