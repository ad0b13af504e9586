// The argument rules that all volume operations share.
#pragma once

#include <algorithm>

#include "kvtr.h"

namespace kvtr {

constexpr bool isValid(VolumeSize size) {
    return size.width > 0 && size.height > 0 && size.depth > 0;
}

constexpr VolumeSize sizeOf(Cuboid voi) {
    return {voi.width, voi.height, voi.depth};
}

constexpr bool isValid(Cuboid voi) {
    return voi.x >= 0 && voi.y >= 0 && voi.z >= 0 && isValid(sizeOf(voi));
}

constexpr int32_t shortestSide(VolumeSize size) {
    return std::min({size.width, size.height, size.depth});
}

constexpr bool isCubic(Interpolation mode) {
    return mode >= InterpCubic && mode <= InterpMitchell;
}

constexpr bool isVolumeInterpolation(Interpolation mode) {
    return mode == InterpNearest || mode == InterpLinear || isCubic(mode);
}

/// Whether a valid volume of interest holds a voxel of the volume.
constexpr bool meets(Cuboid voi, VolumeSize volume) {
    return voi.x < volume.width && voi.y < volume.height && voi.z < volume.depth;
}

/// The part inside the volume of a volume of interest that meets it.
constexpr Cuboid clipTo(Cuboid voi, VolumeSize volume) {
    voi.width = std::min(voi.width, volume.width - voi.x);
    voi.height = std::min(voi.height, volume.height - voi.y);
    voi.depth = std::min(voi.depth, volume.depth - voi.z);
    return voi;
}

}  // namespace kvtr
