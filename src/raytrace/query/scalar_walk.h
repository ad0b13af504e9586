// One ray through a k-d tree: the leaves that it crosses, nearest first.
#pragma once

#include <array>
#include <cfloat>
#include <span>

#include "kvtr.h"
#include "raytrace/box.h"
#include "raytrace/tree_node.h"
#include "raytrace/vec3.h"

namespace kvtr {

/// A ray with what the walk needs of its direction: per axis, which child comes first and the
/// inverse of the component.
struct ScalarRay {
    Vec3<float> origin, direction, inverse;
    int negative[3];

    ScalarRay(const Vec3<float>& o, const Vec3<float>& d) : origin(o), direction(d) {}

    /// A component within FLT_EPSILON of 0 never crosses a split plane inside the box. It counts
    /// as positive, with an inverse so large that every plane it could cross lies beyond reach.
    bool nearZero(int axis) const { return abs(direction[axis]) <= FLT_EPSILON; }

    void setAxis(int axis, float inverseOfComponent) {
        inverse[axis] = inverseOfComponent;
        negative[axis] = !nearZero(axis) && direction[axis] < 0;
    }
};

/// The part of a ray's parameter range that lies in a box. Empty when near > far.
struct Span {
    float near, far;
};

/// How the box is met. The nearest-hit and multiple-hit queries of rays from one origin divide; the
/// per-origin query multiplies by the inverse and refuses a ray that runs along a slab outside it.
enum class BoxClip { Divide, Multiply };

/// Sets the ray's inverses and clips [0, limit] to the box, axis by axis. Returns false as soon as
/// the range is empty.
template <BoxClip clip>
bool clipToBox(ScalarRay& ray, const Box& box, float limit, Span& span) {
    span = {0, limit};
    for (int axis = 0; axis < 3; ++axis) {
        const float d = ray.direction[axis];
        const float low = box.low[axis] - ray.origin[axis],
                    high = box.high[axis] - ray.origin[axis];
        if (ray.nearZero(axis)) {
            if constexpr (clip == BoxClip::Divide) {
                ray.setAxis(axis, 8.388608e8f);
            } else {
                ray.setAxis(axis, 1e18f);
                if (!(low < 0 && high > 0)) return false;
            }
            continue;
        }
        ray.setAxis(axis, 1 / d);
        const float t0 = clip == BoxClip::Divide ? low / d : low * ray.inverse[axis];
        const float t1 = clip == BoxClip::Divide ? high / d : high * ray.inverse[axis];
        span.near = max(span.near, min(t0, t1));
        span.far = min(span.far, max(t0, t1));
        if (span.near > span.far) return false;
    }
    return true;
}

/// Sets the inverses of a ray that is not clipped to a box.
inline void setInverses(ScalarRay& ray) {
    for (int axis = 0; axis < 3; ++axis) {
        ray.setAxis(axis, ray.nearZero(axis) ? 1e18f : 1 / ray.direction[axis]);
    }
}

/// Walks the tree from `root` along the ray's range [tmin, tmax], leaf by leaf in the order in
/// which the ray enters them. A split within `tolerance` of the range counts as inside it, so a
/// rounded plane distance loses no leaf. `visit` receives each leaf's triangles and returns true to
/// end the walk; it also ends when no leaf remains or the range left behind reaches `limit`, the
/// distance of the hit found so far.
template <class Visit>
void walkTree(const KDTreeNode* root, const ScalarRay& ray, float tmin, float tmax, float tolerance,
              const float& limit, Visit&& visit) {
    struct Pending {
        const KDTreeNode* node;
        float tmax;
    };
    std::array<Pending, kMaxTreeDepth> stack;
    size_t depth = 0;
    const KDTreeNode* node = root;
    for (;;) {
        while (!isLeaf(node)) {
            const int axis = splitAxis(node);
            const float t = (splitPosition(node) - ray.origin[axis]) * ray.inverse[axis];
            const KDTreeNode* children = childrenOf(node);
            const KDTreeNode* near = children + ray.negative[axis];
            const KDTreeNode* far = children + (1 - ray.negative[axis]);
            if (tmin - t > tolerance) {
                node = far;
                continue;
            }
            node = near;
            if (t - tmax <= tolerance) {
                stack[depth++] = {far, tmax};
                tmax = max(tmin, min(t, tmax));
            }
        }
        CompactTriangles unpacked;
        if (visit(leafTriangles(node, unpacked))) return;
        if (depth == 0 || tmax >= limit) return;
        tmin = tmax;
        --depth;
        node = stack[depth].node;
        tmax = stack[depth].tmax;
    }
}

}  // namespace kvtr
