#include "raytrace/tree/split_search.h"

#include <array>

#include "primitives/sort.h"
#include "raytrace/tree/radix_sort.h"

namespace kvtr {
namespace {

/// A box no wider than this is flat along the axis.
constexpr float kMinExtent = 1e-5f;

constexpr double kMinGain = double(1e-5f);

/// Up to here, setting up the radix sort's counters costs more than comparing.
constexpr uint32_t kMaxComparisonSort = 320;

/// The axes along which the box is not flat. None if that leaves it no area.
struct SearchedAxes {
    int axes[3] = {};
    int count = 0;

    explicit SearchedAxes(const Box& box) {
        for (int axis = 0; axis < 3; ++axis) {
            if (box.extents()[axis] > kMinExtent) axes[count++] = axis;
        }
        if (count < 2) count = 0;
    }
};

void sortByComparing(std::span<float> events) {
    if (!events.empty()) ownArraySortAscend_32f(events.data(), int32_t(events.size()));
}

void sortEvents(const Events& events, float* scratch) {
    for (const std::span<float> keys : {events.starts, events.ends}) {
        if (keys.size() > kMaxComparisonSort) {
            ownRadixSort_32f(keys.data(), scratch, uint32_t(keys.size()));
        } else {
            sortByComparing(keys);
        }
    }
    sortByComparing(events.planar);
}

Events collectEvents(std::span<const KDTreePolygon> polygons, int axis, const EventArrays& arrays) {
    float* const starts = arrays.starts.get();
    float* const ends = arrays.ends.get();
    float* const planar = arrays.planar.get();
    uint32_t n = 0, m = 0;
    for (const KDTreePolygon& polygon : polygons) {
        const float low = polygon.low(axis), high = polygon.high(axis);
        if (low < high) {
            starts[n] = low;
            ends[n++] = high;
        } else {
            planar[m++] = low;
        }
    }
    return {{starts, n}, {ends, n}, {planar, m}};
}

KDTreeSplit searchAxis(const SplitSearch& search, int axis, const EventArrays& arrays) {
    const Events events = collectEvents(search.polygons, axis, arrays);
    if (events.planar.empty() && events.starts.size() <= kMaxUnsortedPolygons) {
        return sweepUnsorted(events, search.box, axis);
    }
    sortEvents(events, arrays.scratch.get());
    return events.planar.empty() ? ownKDTreeSweep(events, search.box, axis)
                                 : ownKDTreeSweepPlanar(events, search.box, axis);
}

/// The best split of each axis. An axis that is not searched keeps the cost of not splitting.
class Candidates {
public:
    explicit Candidates(const SplitSearch& search) : search_(search) {
        const Vec3<double> w(search.box.extents());
        leafCost_ = (w[0] * (w[1] + w[2]) + w[1] * w[2]) * double(search.polygons.size());
        splits_.fill({.cost = leafCost_});
    }

    KDTreeSplit& operator[](int axis) { return splits_[axis]; }

    /// The cheapest, the later axis in a tie, if it gains enough. No NaN is accepted.
    KDTreeSplit choose() const {
        const auto& [x, y, z] = splits_;
        const KDTreeSplit& xOrY = y.cost > x.cost ? x : y;
        const KDTreeSplit& best = xOrY.cost < z.cost ? xOrY : z;
        const double gain = double(search_.polygons.size()) * (leafCost_ - best.cost);
        const double needed = max(kMinGain, double(search_.qualityFactor) * leafCost_);
        return gain > needed ? best : KDTreeSplit{.cost = leafCost_};
    }

private:
    const SplitSearch& search_;
    double leafCost_;
    std::array<KDTreeSplit, 3> splits_;
};

}  // namespace

KDTreeSplit ownKDTreeFindSplitSerial(const SplitSearch& search) {
    Candidates candidates(search);
    const SearchedAxes searched(search.box);
    for (const int axis : std::span(searched.axes, searched.count)) {
        candidates[axis] = searchAxis(search, axis, search.eventArrays[0]);
    }
    return candidates.choose();
}

KDTreeSplit localFindBestSplitSortSearch_MT(const SplitSearch& search) {
    Candidates candidates(search);
    const SearchedAxes searched(search.box);
    if (searched.count > 0) {
#pragma omp parallel for num_threads(searched.count) schedule(static)
        for (int i = 0; i < searched.count; ++i) {
            const int axis = searched.axes[i];
            candidates[axis] = searchAxis(search, axis, search.eventArrays[axis]);
        }
    }
    return candidates.choose();
}

}  // namespace kvtr
