// Calls of the engine on fenced pictures.
#pragma once

#include <gtest/gtest.h>

#include "support/pictures.h"
#include "support/values.h"
#include "warp2d/entry.h"

namespace kvtr::test {

inline constexpr Interpolation kModes[] = {InterpNearest, InterpLinear, InterpCubic,
                                           InterpCatmullRom};
// Coefficients run row by row, each row as the factor of x, the factor of y and the shift.
inline constexpr AffineCoeffs2D kIdentity{1, 0, 0, 0, 1, 0};

using WarpElements = testing::Types<uint8_t, float, uint16_t, double>;

/// The engine's code for a picture's element type and layout.
template <class T>
WarpAffine2DFormat formatOf(const Picture<T>& picture) {
    // The element type picks a block of codes, uint8_t from 0, float from 8, uint16_t from 16 and
    // double from 24, so a float layout of index 2 gives 10. An index of 8 or more would run into
    // another type's block.
    return picture.layout().index +
           (std::integral<T> ? (sizeof(T) == 1 ? 0 : 16) : (sizeof(T) == 4 ? 8 : 24));
}

// The format is taken from src alone, so dst must have the same layout.
template <class T>
Status warp(const Picture<T>& src, ImageRect srcRoi, const Picture<T>& dst, ImageRect dstRoi,
            const AffineCoeffs2D& map, Interpolation mode) {
    return ownWarpAffine2D(src.argument(), src.size(), src.elements().step(), srcRoi,
                           dst.argument(), dst.elements().step(), dstRoi, formatOf(src), map, mode);
}

template <class T>
Status warp(const Picture<T>& src, const Picture<T>& dst, const AffineCoeffs2D& map,
            Interpolation mode) {
    return warp(src, src.whole(), dst, dst.whole(), map, mode);
}

}  // namespace kvtr::test
