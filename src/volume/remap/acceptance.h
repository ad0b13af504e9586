// Which points of the maps lie in the source box.
#pragma once

#include <cmath>

#include "primitives/vector.h"
#include "volume/sampling/source.h"

namespace kvtr {

/// The floats from one voxel index to another, both included.
class FloatRange {
public:
    /// Not every index above 2^24 is a float. Such a bound moves inward, which keeps the test
    /// exact.
    FloatRange(int32_t low, int32_t high) : low_(float(low)), high_(float(high)) {
        if (double(low_) < low) low_ = std::nextafter(low_, INFINITY);
        if (double(high_) > high) high_ = std::nextafter(high_, 0.0f);
    }

    /// For one float or four. NaN lies in no range.
    template <class Value>
    auto holds(Value a) const {
        return (a >= low_) & (a <= high_);
    }

private:
    float low_, high_;
};

class AcceptedBox {
public:
    explicit AcceptedBox(const VoxelBox& box)
        : x_(box.x0, box.x1), y_(box.y0, box.y1), z_(box.z0, box.z1) {}

    template <class Value>
    auto holds(Value x, Value y, Value z) const {
        return x_.holds(x) & y_.holds(y) & z_.holds(z);
    }

private:
    FloatRange x_, y_, z_;
};

}  // namespace kvtr
