#include "raytrace/tree/sweep.h"

#include <algorithm>
#include <limits>

namespace kvtr {
namespace {

constexpr double kInfiniteCost = std::numeric_limits<double>::infinity();

/// Empty space is cut off when it is more than this share of the box.
constexpr float kMinEmptyShare = 0.1f;

/// Favours cutting off empty space, or the polygons in a face of the box.
constexpr double kCutDiscount = double(0.7f);

/// The cheapest of the planes that it is offered; the first of them in a tie.
///
/// Half the area of a child with length w and the cross-section b by c is (b + c) * (w + term),
/// where term = b * c / (b + c). Planes are compared by raw costs, without the common factor.
class CheapestPlane {
public:
    CheapestPlane(const Box& box, int axis)
        : lo(box.low[axis]), hi(box.high[axis]), best_{.cost = kInfiniteCost, .axis = axis} {
        const auto [u, v] = otherAxes(axis);
        const float b = box.extents()[u], c = box.extents()[v];
        halfPerimeter_ = double(b + c);
        const auto section = double(b * c);
        term_ = section < 1e-9 ? 0 : section / halfPerimeter_;
    }

    /// For one plane or for four.
    template <class Double = double, class Float, class Int>
    Double rawCost(Float x, Int lowerCount, Int upperCount) const {
        return Double(Float(lowerCount)) * (Double(x - lo) + term_) +
               Double(Float(upperCount)) * (Double(hi - x) + term_);
    }

    void offer(float x, int32_t lowerCount, int32_t upperCount, bool planarUpper,
               double discount = 1) {
        const double cost = rawCost(x, lowerCount, upperCount) * discount;
        if (cost < best_.cost) best_ = {cost, x, best_.axis, lowerCount, upperCount, planarUpper};
    }

    /// Offers to cut off the space before `first` and after `last`. Whether either is wide enough.
    bool offerEmptySpace(float first, float last, int32_t count) {
        const float minGap = (hi - lo) * kMinEmptyShare;
        const bool before = first - lo > minGap, after = hi - last > minGap;
        if (before) offer(first, 0, count, true);
        if (after) offer(last, count, 0, false);
        return before || after;
    }

    /// The split with its full cost.
    KDTreeSplit result(double discount = 1) const {
        KDTreeSplit split = best_;
        split.cost *= discount * halfPerimeter_;
        return split;
    }

    const float lo, hi;

private:
    double halfPerimeter_, term_;
    KDTreeSplit best_;
};

int32_t countBelow(std::span<const float> sorted, float x) {
    return int32_t(std::ranges::lower_bound(sorted, x) - sorted.begin());
}

int32_t countAbove(std::span<const float> sorted, float x) {
    return int32_t(sorted.end() - std::ranges::upper_bound(sorted, x));
}

/// The lowest of the cheapest planes through a start or an end.
///
/// The merge takes one event at a time, ends first, which needs no unpredictable branch. Where
/// events coincide, one step has the plane's true counts and the others have higher ones, so those
/// cannot make it look cheaper than it is.
float cheapestPosition(const Events& events, const CheapestPlane& planes) {
    const auto n = int32_t(events.starts.size());
    double lowestCost = kInfiniteCost;
    float position = events.starts[0];
    const auto evaluate = [&](float x, int32_t started, int32_t ended) {
        const double cost = planes.rawCost(x, started, n - ended);
        position = cost < lowestCost ? x : position;
        lowestCost = min(cost, lowestCost);
    };

    int32_t started = 0, ended = 0;
    while (started < n) {
        const float start = events.starts[started], end = events.ends[ended];
        const bool isEnd = end <= start;
        ended += isEnd;
        evaluate(min(start, end), started, ended);
        started += !isEnd;
    }
    for (; ended < n; ++ended) evaluate(events.ends[ended], n, ended + 1);
    return position;
}

float lowestLane(Float4 a) {
    const auto lanes = a.lanes();
    return min(min(lanes[0], lanes[1]), min(lanes[2], lanes[3]));
}

double lowestLane(Double4 a) {
    double lanes[4];
    a.store(lanes);
    return min(min(lanes[0], lanes[1]), min(lanes[2], lanes[3]));
}

/// The same position from events in any order, by counting for four planes at a time.
float cheapestPositionByCounting(const Events& events, const CheapestPlane& planes) {
    const size_t n = events.starts.size(), groups = (n + 1) / 2;
    Float4 starts[kMaxUnsortedPolygons], ends[kMaxUnsortedPolygons];
    for (size_t i = 0; i < n; ++i) {
        starts[i] = events.starts[i];
        ends[i] = events.ends[i];
    }

    Float4 positions[kMaxUnsortedPolygons / 2];
    Double4 costs[kMaxUnsortedPolygons / 2], lowestCosts = kInfiniteCost;
    for (size_t group = 0; group < groups; ++group) {
        // Two polygons from the two ends of the list. The middle one may come twice.
        const size_t a = group, b = n - 1 - group;
        const Float4 x(events.starts[a], events.ends[a], events.starts[b], events.ends[b]);
        Int4 lower = 0, upper = 0;
        for (size_t i = 0; i < n; ++i) {
            lower -= Int4(starts[i] < x);
            upper -= Int4(x < ends[i]);
        }
        positions[group] = x;
        costs[group] = planes.rawCost<Double4>(x, lower, upper);
        lowestCosts = min(costs[group], lowestCosts);
    }

    const Double4 lowestCost = lowestLane(lowestCosts);
    Float4 position = planes.hi;
    for (size_t group = 0; group < groups; ++group) {
        position = min(select(costs[group] == lowestCost, positions[group], planes.hi), position);
    }
    return lowestLane(position);
}

/// A position in one array of events.
struct Scan {
    std::span<const float> events;
    int32_t passed = 0;

    bool isDone() const { return size_t(passed) == events.size(); }
    float next() const {
        return isDone() ? std::numeric_limits<float>::infinity() : events[passed];
    }

    /// Passes the events up to and including x, and tells how many they were.
    int32_t pass(float x) {
        const int32_t before = passed;
        while (next() <= x) ++passed;
        return passed - before;
    }
};

/// Offers the planes through all events up to the last end, or through the first event if there
/// are no ends. Planar polygons are tried on either side of their plane.
void offerEventPlanes(const Events& events, int32_t count, CheapestPlane& planes) {
    Scan starts{events.starts}, ends{events.ends}, planar{events.planar};
    do {
        const float x = min(min(planar.next(), ends.next()), starts.next());
        ends.pass(x);
        const int32_t lower = starts.passed + planar.passed;
        const int32_t upper = count - ends.passed - planar.passed;
        planes.offer(x, lower, upper, true);
        if (const int32_t k = planar.pass(x)) planes.offer(x, lower + k, upper - k, false);
        starts.pass(x);
    } while (!ends.isDone());
}

}  // namespace

KDTreeSplit ownKDTreeSweep(const Events& events, const Box& box, int axis) {
    CheapestPlane planes(box, axis);
    const auto count = int32_t(events.starts.size());
    if (planes.offerEmptySpace(events.starts.front(), events.ends.back(), count)) {
        return planes.result(kCutDiscount);
    }
    const float x = cheapestPosition(events, planes);
    planes.offer(x, countBelow(events.starts, x), countAbove(events.ends, x), true);
    return planes.result();
}

KDTreeSplit sweepUnsorted(const Events& events, const Box& box, int axis) {
    CheapestPlane planes(box, axis);
    float first = events.starts[0], last = events.ends[0];
    for (size_t i = 1; i < events.starts.size(); ++i) {
        first = min(events.starts[i], first);
        last = max(events.ends[i], last);
    }
    if (planes.offerEmptySpace(first, last, int32_t(events.starts.size()))) {
        return planes.result(kCutDiscount);
    }
    const float x = cheapestPositionByCounting(events, planes);
    const auto lower = std::ranges::count_if(events.starts, [x](float start) { return start < x; });
    const auto upper = std::ranges::count_if(events.ends, [x](float end) { return end > x; });
    planes.offer(x, int32_t(lower), int32_t(upper), true);
    return planes.result();
}

KDTreeSplit ownKDTreeSweepPlanar(const Events& events, const Box& box, int axis) {
    CheapestPlane planes(box, axis);
    const auto [starts, ends, planar] = events;
    const auto count = int32_t(starts.size() + planar.size());
    if (!starts.empty() && planes.offerEmptySpace(min(planar.front(), starts.front()),
                                                  max(planar.back(), ends.back()), count)) {
        return planes.result(kCutDiscount);
    }

    if (planar.front() == planes.lo) {
        const int32_t k = Scan{planar}.pass(planes.lo);
        planes.offer(planes.lo, k, count - k, false, kCutDiscount);
    }
    if (planar.back() == planes.hi) {
        const int32_t k = int32_t(planar.size()) - countBelow(planar, planes.hi);
        planes.offer(planes.hi, count - k, k, true, kCutDiscount);
    }
    offerEventPlanes(events, count, planes);
    return planes.result();
}

}  // namespace kvtr
