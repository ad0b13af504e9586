// One ray or four consecutive rays of a packet behind one interface, so that an operation is one
// generic lambda, and the loops that run it.
#pragma once

#include <algorithm>

#include "primitives/address.h"
#include "primitives/vector.h"
#include "raytrace/vec3.h"

namespace kvtr {

template <class Lanes>
struct Rays {
    using Real = Lanes;
    using Int = std::conditional_t<Scalar<Real>, int32_t, Int4>;
    static constexpr bool kFour = !Scalar<Real>;

    ptrdiff_t first;

    Real load(const float* plane) const { return loadUnaligned<Real>(plane + first); }
    Int load(const int32_t* plane) const { return loadUnaligned<Int>(plane + first); }
    Vec3<Real> load(const float* const packet[3]) const {
        return {load(packet[0]), load(packet[1]), load(packet[2])};
    }

    void store(float* plane, Real value) const { storeUnaligned(plane + first, value); }
    void store(int32_t* plane, Int value) const { storeUnaligned(plane + first, value); }
    void store(float* const packet[3], const Vec3<Real>& value) const {
        for (int axis = 0; axis < 3; ++axis) store(packet[axis], value[axis]);
    }

    auto active(const int32_t* mask) const { return load(mask) > -1; }
};

using OneRay = Rays<float>;
using FourRays = Rays<Float4>;

template <class Real>
Vec3<Real> select(auto condition, const Vec3<Real>& a, const Vec3<Real>& b) {
    return {select(condition, a[0], b[0]), select(condition, a[1], b[1]),
            select(condition, a[2], b[2])};
}

/// `value` where the condition holds and +0 elsewhere.
template <class Value>
Value zeroUnless(auto condition, const Value& value) {
    return select(condition, value, Value{});
}

inline bool isAligned(const void* plane) {
    return vectorAligned(plane);
}
inline bool isAligned(const float* const packet[3]) {
    return vectorAligned(packet[0], packet[1], packet[2]);
}

/// The usual rule for the 4-wide path, given the planes and packets of an operation.
bool takesWidePath(int32_t length, auto... planes) {
    return length > 0 && length % 4 == 0 && (... && isAligned(planes));
}

/// Runs an operation on `head` single rays, then on groups of four, then singly on what is left.
void forEachRay(int32_t length, ptrdiff_t head, auto operation) {
    ptrdiff_t i = 0;
    for (; i < std::min<ptrdiff_t>(head, length); ++i) operation(OneRay{i});
    for (; i + 4 <= length; i += 4) operation(FourRays{i});
    for (; i < length; ++i) operation(OneRay{i});
}

/// Runs an operation on as many groups of four as there are, and singly on what is left.
void forEachRay(int32_t length, auto operation) {
    forEachRay(length, 0, operation);
}

/// Runs an operation on groups of four alone if `wide`, else on single rays alone.
void forEachRayOnPath(bool wide, int32_t length, auto operation) {
    forEachRay(length, wide ? 0 : length, operation);
}

}  // namespace kvtr
