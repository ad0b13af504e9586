// Where a ray meets a triangle's plane, and whether it passes inside the triangle's edges.
//
// The record holds the plane and the edges projected along the normal's dominant axis k, scaled by
// 1 / N[k], so the test needs neither the vertices nor a division before the last step. With den
// the direction's component along the scaled normal and num the origin's distance from the plane,
// the ray meets the plane at t = num / den, and beta / den and gamma / den are the weights of the
// corners A and B there.
#pragma once

#include "kvtr.h"
#include "primitives/vector.h"
#include "raytrace/scene_records.h"
#include "raytrace/vec3.h"

namespace kvtr {

/// The test's unscaled results for one ray, or for four lanes.
template <class Real>
struct Crossing {
    Real den, num, beta, gamma;

    /// The weight of corner C, times den.
    Real w() const { return (den - beta) - gamma; }
};

/// The order in which the lane tests add the three terms of num. Each test has its own, and the
/// last bits of t follow it.
enum class NumOrder {
    NormalFirst,  ///< (nU a + (cK - O[k])) + nV b
    PlaneFirst,   ///< ((cK - O[k]) + nV b) + nU a
};

/// The single-ray test: den = (nU d[u] + nV d[v]) + d[k], num = ((cK + nU a) + nV b) - O[k].
inline Crossing<float> crossing(const TriangleAccel& record, const Vec3<float>& origin,
                                const Vec3<float>& direction) {
    const auto [k, u, v] = TriangleAxes::unpack(record.axes);
    const float den = (record.nU * direction[u] + record.nV * direction[v]) + direction[k];
    const float a = record.cU - origin[u], b = record.cV - origin[v];
    const float num = ((record.cK + record.nU * a) + record.nV * b) - origin[k];
    const float pu = direction[u] * num - a * den, pv = direction[v] * num - b * den;
    return {den, num, record.e2V * pu - record.e2U * pv, record.e1U * pv - record.e1V * pu};
}

/// The single-ray rule: inside when no product of two corner weights is negative or NaN, so that
/// edges and corners count as inside.
inline bool inside(const Crossing<float>& c) {
    const float w = c.w();
    return w * c.beta >= 0 && c.beta * c.gamma >= 0 && w * c.gamma >= 0;
}

/// A record's values in every lane, to test it on several rows of rays.
struct LaneRecord {
    TriangleAxes axes;
    Float4 nU, nV, cK, cU, cV, e2U, e2V, e1U, e1V;

    explicit LaneRecord(const TriangleAccel& r)
        : axes(TriangleAxes::unpack(r.axes)),
          nU(r.nU),
          nV(r.nV),
          cK(r.cK),
          cU(r.cU),
          cV(r.cV),
          e2U(r.e2U),
          e2V(r.e2V),
          e1U(r.e1U),
          e1V(r.e1V) {}
};

/// The lane test: den = (nU d[u] + d[k]) + nV d[v], and num in the given order.
template <NumOrder order>
[[gnu::always_inline]] inline Crossing<Float4> crossing(const LaneRecord& record,
                                                        const Vec3<Float4>& origin,
                                                        const Vec3<Float4>& direction) {
    const auto [k, u, v] = record.axes;
    const Float4 den = (record.nU * direction[u] + direction[k]) + record.nV * direction[v];
    const Float4 a = record.cU - origin[u], b = record.cV - origin[v];
    const Float4 onPlane = record.cK - origin[k];
    const Float4 num = order == NumOrder::NormalFirst ? (record.nU * a + onPlane) + record.nV * b
                                                      : (onPlane + record.nV * b) + record.nU * a;
    const Float4 pu = direction[u] * num - a * den, pv = direction[v] * num - b * den;
    return {den, num, record.e2V * pu - record.e2U * pv, record.e1U * pv - record.e1V * pu};
}

/// The lane rule: inside unless a product of two corner weights is negative, so NaN does not
/// exclude.
inline Mask4 inside(const Crossing<Float4>& c) {
    const Float4 w = c.w();
    return !((w * c.beta < 0.0f) | (w * c.gamma < 0.0f) | (c.beta * c.gamma < 0.0f));
}

}  // namespace kvtr
