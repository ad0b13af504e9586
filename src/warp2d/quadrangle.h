// The quadrangle that a source rectangle maps to, and the map that leads back from it.
#pragma once

#include <optional>

#include "warp2d/geometry.h"

namespace kvtr {

/// Whether the determinant vanishes against the products that it is the difference of.
bool isSingular(const AffineCoeffs2D& map);

/// The images of the corner pixels of `rect`. Nothing if one of them is not finite, or if they do
/// not turn the same way at every corner, as when the map all but collapses the rectangle.
std::optional<Quad2D> ownWarpAffine2DGetQuad(ImageRect rect, const AffineCoeffs2D& coeffs);

struct InverseMap {
    AffineCoeffs2D coeffs;
    Orientation orientation;  ///< Of the quadrangle.
};

/// The map that takes a quadrangle back to its rectangle. Taking it from the vertices rather than
/// from the forward map keeps it consistent with the outline that selects the pixels.
InverseMap inverseMapOf(const Quad2D& quad, ImageRect rect);

}  // namespace kvtr
