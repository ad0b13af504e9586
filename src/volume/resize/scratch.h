// The work buffer of one run of the resize driver: coordinate tables, row buffers and intermediate
// planes, each on a 64-byte boundary.
#pragma once

#include <array>
#include <cstdint>

#include "kvtr.h"
#include "primitives/address.h"

namespace kvtr {

/// Hands out consecutive regions of a buffer, each on a 64-byte boundary. On a null base it only
/// measures: end() is then the size needed from a 64-byte boundary.
class Carver {
public:
    explicit Carver(void* base) : next_(reinterpret_cast<uintptr_t>(base)) {}

    template <class E>
    E* take(int64_t count) {
        next_ = uintptr_t(roundUp(int64_t(next_), 64));
        E* const region = reinterpret_cast<E*>(next_);
        next_ += uintptr_t(count) * sizeof(E);
        return region;
    }

    uintptr_t end() const { return next_; }

private:
    uintptr_t next_;
};

/// The tables of one axis. Which of them a mode carves is said where they are filled.
struct AxisTables {
    int32_t* index = nullptr;
    float* fraction = nullptr;
    float* weights = nullptr;   ///< Four per coordinate: cubic modes.
    uint16_t* fixed = nullptr;  ///< Fixed-point weights: 8u linear.
};

/// How a mode uses the buffer.
struct ScratchKind {
    int32_t taps;     ///< Per axis: 1 nearest, 2 linear, 4 cubic.
    bool fixedPoint;  ///< 16-bit intermediates and integer weights in place of floats.

    static ScratchKind of(Interpolation mode, bool fixedPointLinear) {
        const int32_t taps = mode == InterpNearest ? 1 : mode == InterpLinear ? 2 : 4;
        return {taps, taps == 2 && fixedPointLinear};
    }
    size_t valueSize() const { return fixedPoint ? 2 : 4; }
};

struct Scratch {
    AxisTables x, y, z;
    std::array<void*, 4> rows{};    ///< `taps` rows of region-width values.
    std::array<void*, 4> planes{};  ///< `taps` intermediate planes of the region's size.
    ptrdiff_t planeStride = 0;      ///< In values: the width rounded up to a multiple of 64.
    void* columnQuads = nullptr;    ///< 32 bytes for every column: shuffles of the x pass.
};

inline Scratch carveScratch(Carver& carver, VolumeSize region, ScratchKind kind) {
    Scratch s;
    const int32_t counts[3] = {region.width, region.height, region.depth};
    AxisTables* const axes[3] = {&s.x, &s.y, &s.z};
    for (int axis = 0; axis < 3; ++axis) axes[axis]->index = carver.take<int32_t>(counts[axis]);
    if (kind.taps == 1) return s;
    for (int axis = 0; axis < 3; ++axis) {
        if (kind.fixedPoint) {
            axes[axis]->fixed = carver.take<uint16_t>(int64_t{axis == 0 ? 2 : 1} * counts[axis]);
        } else {
            axes[axis]->fraction = carver.take<float>(counts[axis]);
        }
        if (kind.taps == 4) axes[axis]->weights = carver.take<float>(4 * int64_t{counts[axis]});
    }
    const auto valueSize = int64_t(kind.valueSize());
    s.planeStride = roundUp(region.width, 64);
    for (int32_t i = 0; i < kind.taps; ++i) {
        s.rows[i] = carver.take<uint8_t>(valueSize * region.width);
    }
    for (int32_t i = 0; i < kind.taps; ++i) {
        s.planes[i] = carver.take<uint8_t>(valueSize * region.height * s.planeStride);
    }
    if (!kind.fixedPoint) s.columnQuads = carver.take<uint8_t>(32 * roundUp(region.width, 4));
    return s;
}

/// The bytes that carveScratch takes from a buffer at any address.
inline int64_t scratchSize(VolumeSize region, ScratchKind kind) {
    Carver measure(nullptr);
    carveScratch(measure, region, kind);
    return int64_t(measure.end()) + 63;
}

}  // namespace kvtr
