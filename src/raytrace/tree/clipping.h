// Cutting triangles and polygons with axis-aligned planes.
#pragma once

#include "raytrace/mesh.h"
#include "raytrace/tree/builder.h"

namespace kvtr {

/// The root's polygons, in the polygon arena: what lies in the box of each triangle, in order.
/// The faces belong to the box. A null box keeps every triangle whole.
Status ownKDTreeClipToBox(KDTreeBuilder& builder, const CountedMesh& mesh, const BoundBox* pBound,
                          std::span<KDTreePolygon>& polygons);

/// Replaces a polygon that has vertices strictly on both sides of a plane by its two pieces.
Status ownKDTreeClipPolygon(KDTreeBuilder& builder, const KDTreePolygon& polygon, int axis,
                            float position, KDTreePolygon& lower, KDTreePolygon& upper);

}  // namespace kvtr
