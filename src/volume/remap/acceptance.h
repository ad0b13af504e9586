// Which points of the maps lie in the source box.
#pragma once

#include "primitives/coordinate_range.h"
#include "primitives/vector.h"
#include "volume/sampling/source.h"

namespace kvtr {

class AcceptedBox {
public:
    explicit AcceptedBox(const VoxelBox& box)
        : x_(box.x0, box.x1), y_(box.y0, box.y1), z_(box.z0, box.z1) {}

    template <class Value>
    auto holds(Value x, Value y, Value z) const {
        return x_.holds(x) & y_.holds(y) & z_.holds(z);
    }

private:
    CoordinateRange<float> x_, y_, z_;
};

}  // namespace kvtr
