#pragma once

#include <cfloat>
#include <cstddef>

#include "kvtr.h"
#include "primitives/vector.h"
#include "raytrace/vec3.h"

namespace kvtr {

/// A BoundBox whose faces can be reached by axis.
struct Box {
    Vec3<float> low, high;

    static Box of(const BoundBox& b) {
        return {{b.minX, b.minY, b.minZ}, {b.maxX, b.maxY, b.maxZ}};
    }

    /// The smallest box around `count` vertices, NaN coordinates left out. Without vertices it is
    /// inverted, from FLT_MAX to -FLT_MAX.
    static Box around(const float* vertices, ptrdiff_t count) {
        Box box{{FLT_MAX, FLT_MAX, FLT_MAX}, {-FLT_MAX, -FLT_MAX, -FLT_MAX}};
        for (ptrdiff_t i = 0; i < count; ++i) {
            for (int axis = 0; axis < 3; ++axis) {
                box.low[axis] = min(vertices[3 * i + axis], box.low[axis]);
                box.high[axis] = max(vertices[3 * i + axis], box.high[axis]);
            }
        }
        return box;
    }

    Vec3<float> extents() const { return high - low; }
};

}  // namespace kvtr
