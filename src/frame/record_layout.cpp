// Compiled programs depend on the layout of the public records. These assertions pin it.

#include <cstddef>

#include "kvtr.h"

static_assert(sizeof(Status) == 4 && sizeof(Interpolation) == 4 && sizeof(SHType) == 4);

static_assert(sizeof(ImageSize) == 8 && offsetof(ImageSize, height) == 4);
static_assert(sizeof(ImageRect) == 16 && offsetof(ImageRect, y) == 4 &&
              offsetof(ImageRect, width) == 8 && offsetof(ImageRect, height) == 12);

static_assert(sizeof(VersionRecord) == 48 && offsetof(VersionRecord, minor) == 4 &&
              offsetof(VersionRecord, majorBuild) == 8 && offsetof(VersionRecord, build) == 12 &&
              offsetof(VersionRecord, targetCpu) == 16 && offsetof(VersionRecord, name) == 24 &&
              offsetof(VersionRecord, version) == 32 && offsetof(VersionRecord, buildDate) == 40);

static_assert(sizeof(VolumeSize) == 12 && offsetof(VolumeSize, height) == 4 &&
              offsetof(VolumeSize, depth) == 8);
static_assert(sizeof(Cuboid) == 24 && offsetof(Cuboid, y) == 4 && offsetof(Cuboid, z) == 8 &&
              offsetof(Cuboid, width) == 12 && offsetof(Cuboid, height) == 16 &&
              offsetof(Cuboid, depth) == 20);
static_assert(sizeof(Point3) == 12 && offsetof(Point3, y) == 4 && offsetof(Point3, z) == 8);
static_assert(sizeof(AffineCoeffs3D) == 96);

static_assert(sizeof(BoundBox) == 24 && offsetof(BoundBox, minY) == 4 &&
              offsetof(BoundBox, minZ) == 8 && offsetof(BoundBox, maxX) == 12 &&
              offsetof(BoundBox, maxY) == 16 && offsetof(BoundBox, maxZ) == 20);
static_assert(sizeof(TriangleAccel) == 40 && offsetof(TriangleAccel, nU) == 4 &&
              offsetof(TriangleAccel, cK) == 8 && offsetof(TriangleAccel, nV) == 12 &&
              offsetof(TriangleAccel, cU) == 16 && offsetof(TriangleAccel, cV) == 20 &&
              offsetof(TriangleAccel, e2U) == 24 && offsetof(TriangleAccel, e2V) == 28 &&
              offsetof(TriangleAccel, e1U) == 32 && offsetof(TriangleAccel, e1V) == 36);
static_assert(sizeof(KDTreeNode) == 8 && offsetof(KDTreeNode, data) == 4);
static_assert(sizeof(KDTreeBuildContext) == 24 && offsetof(KDTreeBuildContext, maxDepth) == 4 &&
              offsetof(KDTreeBuildContext, quality) == 8 &&
              offsetof(KDTreeBuildContext, memoryLimitMB) == 12 &&
              offsetof(KDTreeBuildContext, pBound) == 16);
