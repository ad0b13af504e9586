// kvtr: packet ray tracing, real spherical harmonics and volume processing for x86-64.
//
// This header is the whole interface, valid as C99 and as C++. What holds for every function:
//
// - There is nothing to initialise, and no state is kept between calls. Any number of threads may
//   call at once as long as they write to different memory.
// - The caller owns all memory but the k-d tree. Nothing is read or written outside the sizes that
//   are stated here.
// - Arguments are checked in the order in which a function's statuses are listed, and the first
//   check that fails decides. After an error nothing has been written.
// - Arrays need only the alignment of their element type unless a function asks for more.
// - Results assume the default floating-point mode (round to nearest, ties to even), which the
//   library never changes.
// - Some functions use several threads. The thread budget is OpenMP's default when the library is
//   loaded (OMP_NUM_THREADS sets it) and does not change afterwards. Each call that shares its
//   work among the budget starts a team of its own, so several threads that call at once run as
//   many teams; to keep them to the cores, divide the cores among the callers through
//   OMP_NUM_THREADS before the library loads. The work buffers of the resize and the filter hold
//   a share for each thread of the budget.
//
// The processor must support SSSE3.

#ifndef KVTR_H
#define KVTR_H

#include <stdint.h>

// Some headers, <X11/Xlib.h> among them, define Status as a macro. It is set aside while this
// header is read and is back in force after it, so that both can be included in either order.
#ifdef Status
#pragma push_macro("Status")
#undef Status
#define KVTR_STATUS_WAS_A_MACRO
#endif

#ifdef __cplusplus
extern "C" {
#endif

// =================================================================================================
// Common types
// =================================================================================================

/// The result of a call: 0 for success, negative for an error, positive for a warning. After a
/// warning the call has done its work or has found that there was none.
typedef int32_t Status;
enum {
    StatusOk = 0,

    StatusInternalError = -2,       ///< The library contradicted itself.
    StatusNoMemory = -4,            ///< An allocation failed.
    StatusBadAlgorithm = -5,        ///< An unknown algorithm was asked for.
    StatusBadSize = -6,             ///< A size, count or region is out of range.
    StatusBadOrder = -7,            ///< A spherical-harmonics order is out of range.
    StatusNullPointer = -8,         ///< A required pointer is null.
    StatusPoolExhausted = -9,       ///< The caller's memory budget is used up.
    StatusBadParameter = -11,       ///< Another argument is out of range.
    StatusBadStep = -14,            ///< A row step is out of range.
    StatusBadInterpolation = -22,   ///< The function does not offer this interpolation.
    StatusBadFactor = -23,          ///< A resize factor or shift is out of range.
    StatusBadChannels = -53,        ///< The channel count is not 1.
    StatusSingularTransform = -56,  ///< The map cannot be inverted.
    StatusBadQuadrangle = -57,      ///< The source rectangle maps to no area.

    StatusEmptyResult = 1,           ///< The result holds no voxel.
    StatusDivisionByZero = 6,        ///< A divisor was zero.
    StatusNoRectIntersection = 29,   ///< The source rectangle lies outside the image.
    StatusNoQuadIntersection = 30,   ///< The mapped source misses the destination rectangle.
    StatusNoVolumeIntersection = 40  ///< The volume of interest lies outside the volume.
};

/// The size of an image in pixels, or of a block of rays.
typedef struct ImageSize {
    int32_t width, height;
} ImageSize;

/// The size of a volume in voxels, valid when all three are at least 1. For rays, a block of
/// width x height rays with `depth` layers of results.
typedef struct VolumeSize {
    int32_t width, height, depth;
} VolumeSize;

/// A rectangle of pixels: its first pixel and its size.
typedef struct ImageRect {
    int32_t x, y, width, height;
} ImageRect;

// =================================================================================================
// Version
// =================================================================================================

/// The release, and which of the library's two builds serves this process.
typedef struct VersionRecord {
    int32_t major, minor, majorBuild;  ///< The release: major, minor and update number.
    int32_t build;                     ///< The release's build number.
    char targetCpu[4];      ///< "z9" on processors that also report MOVBE, otherwise "z7".
    const char* name;       ///< The build's name, ending in targetCpu in parentheses.
    const char* version;    ///< The release as text, such as "1.0.0 (r1)".
    const char* buildDate;  ///< Month, day and year in 11 characters: "Jan 31 2027", "Feb  1 2027".
} VersionRecord;

/// Returns the version record of the build that was chosen when the library was loaded. The record
/// is constant and lives as long as the library.
const VersionRecord* kvtrGetLibVersion(void);

// =================================================================================================
// Ray tracing
// =================================================================================================
//
// Rays travel in packets, one array for each quantity:
//
// - A plane is an array with one float per ray. A packet of vectors, such as `pNormals[3]`, is an
//   array of three planes: x, y and z. The array of pointers itself is never written.
// - A mask has one int32_t per ray. A ray is active unless its value is negative. Functions that
//   drop a ray write -1, and none makes a ray active again.
// - `length` counts the rays. A block of rays is an ImageSize, with ray (x, y) at index
//   y * width + x. A length, width or height below 1 means that there is nothing to do.
//
// Most functions have a 4-wide path, which they take when every plane and mask starts on a 16-byte
// boundary and the length, or both sides of the block, are multiples of 4. A general path serves
// all other calls. The two can differ in the last bits of a result.

// -------------------------------------------------------------------------------------------------
// Scenes
// -------------------------------------------------------------------------------------------------
//
// A mesh is two arrays. pVertices holds x, y and z for each vertex. pIndices holds four values for
// each triangle: the numbers of its vertices A, B and C, and one that is never read. The queries
// need a box, the triangle records and a tree, all made from the same mesh; none of them refers to
// the mesh's arrays afterwards.

/// An axis-aligned box.
typedef struct BoundBox {
    float minX, minY, minZ, maxX, maxY, maxZ;
} BoundBox;

/// Finds the box around `vertexCount` vertices, and moves each face outward by 1e-4 times the
/// largest magnitude of a coordinate. A count below 1 gives an inverted box, which holds nothing.
///
/// StatusNullPointer  `pVertices` or `pBound` is null.
Status kvtrSetBoundBox_32f(const float* pVertices, int32_t vertexCount, BoundBox* pBound);

/// A triangle as the queries test it. With e1 = A - C, e2 = B - C and the normal N = e1 x e2, k is
/// the axis on which N is largest and u < v are the other two. A triangle without area has a record
/// of zeros and is never hit.
typedef struct TriangleAccel {
    uint32_t axes;  ///< k << 4 | u << 2 | v. Bit 31 is set if the triangle is normal to axis k.
    float nU;       ///< N[u] / N[k].
    float cK;       ///< C[k].
    float nV;       ///< N[v] / N[k].
    float cU, cV;   ///< C[u] and C[v].
    float e2U, e2V, e1U, e1V;  ///< The edges along u and v over N[k], negated if k is 1.
} TriangleAccel;

/// Reports the size of one TriangleAccel in bytes.
///
/// StatusNullPointer  `pSize` is null.
Status kvtrTriangleAccelGetSize(int32_t* pSize);

/// Writes one record for each of `triangleCount` triangles, and none for a count below 1. Every
/// vertex number must name a vertex of `pVertices`.
///
/// StatusNullPointer  `pAccel`, `pVertices` or `pIndices` is null.
Status kvtrTriangleAccelInit(TriangleAccel* pAccel, const float* pVertices, const int32_t* pIndices,
                             int32_t triangleCount);

/// A node of a k-d tree. A tree is one block that starts with its root and holds no addresses, so
/// a copy of its bytes at any multiple of 8 is the same tree.
typedef struct KDTreeNode {
    int32_t head;
    uint32_t data;
} KDTreeNode;

/// The ways to build a tree.
enum {
    KDTreeBuildSimple = 0x499D3DC2,  ///< One leaf: every ray is tested against every triangle.
    KDTreeBuildSAH = 0x2D07705B      ///< Split by the surface area heuristic.
};

/// How to build a tree. The simple build reads only the first two fields.
typedef struct KDTreeBuildContext {
    uint32_t algorithm;      ///< KDTreeBuildSimple or KDTreeBuildSAH.
    uint32_t maxDepth;       ///< No leaf lies deeper: from 0, the root, to 50.
    float quality;           ///< From 0 to 1. A higher value splits more readily.
    uint32_t memoryLimitMB;  ///< The budget for working memory in MiB. Above 4095 counts as 4095.
    const BoundBox* pBound;  ///< What lies outside this box is left out. Null keeps everything.
} KDTreeBuildContext;

/// Builds a k-d tree over a mesh of `vertexCount` vertices and `triangleCount` triangles, which may
/// be empty. The simple build reads neither array, and the SAH build reads the vertices that the
/// triangles name, or every vertex if `pBound` is null. `*ppTree` receives the tree, to be
/// released with kvtrKDTreeFree, and `*pTreeSize` its size in bytes. The same input gives the same
/// tree.
///
/// The SAH build uses up to three threads, whatever the thread budget. Besides the tree it never
/// holds more than `memoryLimitMB`, which it takes in steps of 16 MiB: one triangle needs 81 MiB,
/// and a million on a smooth surface up to about 230 with a `maxDepth` of 30 and 420 with 50.
/// Nothing stays allocated after a failure.
///
/// StatusNullPointer       `ppTree`, `pVertices`, `pIndices` or `pTreeSize` is null.
/// StatusBadSize           `vertexCount` or `triangleCount` is negative.
/// StatusNullPointer       `pBuildContext` is null.
/// StatusBadAlgorithm      The algorithm is unknown.
/// StatusBadParameter      `maxDepth` is above 50.
/// Then, in the SAH build only:
///     StatusBadParameter  `quality` is below 0 or above 1.
///     StatusNoMemory      The budget is below 12 bytes a vertex, 84 a triangle and 32 MiB + 480
///                         bytes.
///     StatusBadParameter  A triangle names a vertex that does not exist or is not finite.
///     StatusPoolExhausted The budget ran out, or the room for the pieces of cut triangles, which
///                         grows with the two counts and not with the budget. A lower `maxDepth`
///                         needs less of both.
///     StatusInternalError The build lost count of a node's triangles.
/// StatusNoMemory          An allocation failed, or the tree would take 2 GiB.
Status kvtrKDTreeBuildAlloc(KDTreeNode** ppTree, const float* pVertices, const int32_t* pIndices,
                            int32_t vertexCount, int32_t triangleCount, int32_t* pTreeSize,
                            const KDTreeBuildContext* pBuildContext);

/// Releases a tree from kvtrKDTreeBuildAlloc. Null is allowed.
void kvtrKDTreeFree(KDTreeNode* pTree);

// -------------------------------------------------------------------------------------------------
// Casting rays
// -------------------------------------------------------------------------------------------------
//
// The directions are not normalised. Each function returns StatusNullPointer if a pointer argument
// is null, and otherwise StatusOk. Alignment has no effect on the results.

/// Writes the directions from the eye through the pixels of one block of an image. Pixel (x, y) of
/// the image has the direction `pImageOrigin` + x * `pColumnStep` + y * `pRowStep`. The block
/// begins at pixel (`blockColumn` * `wholeBlock.width`, `blockRow` * `wholeBlock.height`) and has
/// `blockSize` rays, which at the image's edges can be fewer than a whole block's. The 4-wide path
/// needs only a width that is a multiple of 4; it adds `pRowStep` from row to row, so its rounding
/// errors grow down the block.
Status kvtrCastEye_32f(const float pImageOrigin[3], const float pColumnStep[3],
                       const float pRowStep[3], int32_t blockColumn, int32_t blockRow,
                       ImageSize wholeBlock, float* const pDirections[3], ImageSize blockSize);

/// Mirrors directions v at unit normals n: v - 2 (v . n) n. Inactive rays get (0, 0, 0). The 4-wide
/// path needs only a length that is a multiple of 4.
Status kvtrCastReflectionRay_32f(const float* const pIncident[3], const int32_t* pMask,
                                 const float* const pNormals[3], float* const pReflected[3],
                                 int32_t length);

/// Casts rays d = point - `pLight` from a light to the hit points, and drops those that cannot
/// light the visible side. An active ray survives if |d . normal| is at least 0.0017453292 and
/// d . normal has the sign of its value in the plane `pReferences`, such as the dot product from
/// kvtrDotChangeNorm_32f_IM. A survivor gets d in `pDirections` and |d . normal| in `pDots`. Every
/// other ray gets zeros and the mask value -1, except that inactive rays among the last
/// `length` % 4 keep their mask value.
Status kvtrCastShadowSO_32f(const float pLight[3], const float* pReferences,
                            const float* const pNormals[3], const float* const pPoints[3],
                            int32_t* pMask, float* pDots, float* const pDirections[3],
                            int32_t length);

// -------------------------------------------------------------------------------------------------
// Finding hits
// -------------------------------------------------------------------------------------------------
//
// A query follows each ray O + t d of a block through a scene, t being in units of the direction's
// length, and reports the triangle that the ray hits, or -1. Every plane holds a value for each of
// the width x height rays. Only hits at t > 0 count. Edges and corners belong to a triangle; a ray
// in a triangle's plane never hits it. The weights of a hit are those of the triangle's corners A
// and B: the point is wA A + wB B + (1 - wA - wB) C.
//
// The 4-wide path is taken when both sides of the block are multiples of 4 and every plane that the
// query reads or writes starts on a 16-byte boundary. It takes the block in tiles of 4 x 4 rays and
// the rays of a tile in rows, grouped by the signs of their directions. It multiplies by the
// processor's estimate of a reciprocal, refined by one Newton step, where the general path divides.
// Its distances and weights can therefore differ in the last bits, and on either path a ray that
// grazes an edge, or meets two triangles at nearly the same distance, can have either outcome.
//
// The queries allocate nothing and start no threads. Each returns:
//
// StatusOk           The block holds no rays: a width, height or depth is below 1. Nothing has
//                    been read or written.
// StatusNullPointer  A pointer, a plane or a field of `*pContext` that the query reads is null.
// StatusOk           The query has done its work.

/// A scene as the queries read it, made from one mesh.
typedef struct IntersectContext {
    const BoundBox* pBound;       ///< From kvtrSetBoundBox_32f. Rays are clipped to it.
    const TriangleAccel* pAccel;  ///< One record for each triangle.
    const KDTreeNode* pRootNode;  ///< A tree from kvtrKDTreeBuildAlloc.
} IntersectContext;

/// Finds the nearest hit of each ray from one origin, such as the eye rays of kvtrCastEye_32f.
///
/// pDist   On the way in, each ray's limit: only a hit nearer than it counts. On the way out, the
///         distance of the hit.
/// pHit    Two planes: the weights of corners A and B.
/// pTrngl  The triangle hit, or -1.
///
/// A ray without a hit keeps its limit and, on the general path, its weights; the 4-wide path can
/// set those weights to 0. Of two triangles at exactly the same distance, the one tested first is
/// reported.
Status kvtrIntersectEyeSO_32f(const float pOrigin[3], const float* const pDirection[3],
                              float* pDist, float* const pHit[2], int32_t* pTrngl,
                              const IntersectContext* pContext, ImageSize blockSize);

/// The same for rays that each have their own origin, such as reflected rays. The general path
/// serves rays cast from a surface: it ignores a triangle that the ray meets almost edge-on (den
/// below 1.1920929e-6 in magnitude), takes a hit only if it is nearer than the limit, or than the
/// hit found so far, by more than 1e-5, and finds nothing for a ray that runs along a face of the
/// box from outside or on it. The 4-wide path does none of this, and writes the weights of every
/// ray of a tile whose rays all share the signs of their directions.
Status kvtrIntersectMO_32f(const float* const pOrigin[3], const float* const pDirection[3],
                           float* pDist, float* const pHit[2], int32_t* pTrngl,
                           const IntersectContext* pContext, ImageSize blockSize);

/// Finds the first `volumeSize.depth` hits along each ray from one origin, in order. Every plane
/// holds depth layers of width x height values: layer L of ray i is element L * width * height + i.
/// Layer 0 of `pDist` is the limit of the first hit; every later hit is searched up to where the
/// ray leaves the box. Each search starts from the hit before and ignores the triangle that holds
/// it and the last 8 triangles found (on the 4-wide path the last 4).
///
/// A layer with a hit holds its distance from `pOrigin`, its weights and its triangle. Every other
/// layer holds the triangle -1; the first of them after a hit also holds the distance FLT_MAX.
/// Distances and weights of the other layers are left as they were, except that the 4-wide path
/// can write the distance 0 to the layers after a ray's last hit.
Status kvtrIntersectMultipleSO_32f(const float pOrigin[3], const float* const pDirection[3],
                                   float* pDist, float* const pHit[2], int32_t* pTrngl,
                                   VolumeSize volumeSize, const IntersectContext* pContext);

/// Finds for each active ray from one origin whether a triangle lies on it with 0 < t < 1, as for
/// the shadow rays of kvtrCastShadowSO_32f. An occluded ray gets -1 in `pMask` and the number of a
/// triangle that occludes it in `pTrngl`; which one, if several do, depends on the path. Every
/// other ray gets -1 in `pTrngl` and keeps its mask. The box is not read, and `pContext->pBound`
/// may be null.
Status kvtrIntersectAnySO_32f(const float pOrigin[3], const float* const pDirection[3],
                              int32_t* pTrngl, int32_t* pMask, ImageSize blockSize,
                              const IntersectContext* pContext);

// -------------------------------------------------------------------------------------------------
// Hit points and normals
// -------------------------------------------------------------------------------------------------
//
// Each function returns StatusNullPointer if a pointer argument is null, and otherwise StatusOk.
// `pHits` holds for each ray the number of the triangle that it hit, or a negative value. Inactive
// rays and rays without a hit get (0, 0, 0).

/// Writes origin + direction * distance * `factor` for rays from one origin. A factor just below 1
/// keeps the points in front of the surface, so that rays cast from them do not hit it again.
Status kvtrHitPoint3DEpsS0_32f_M(const float pOrigin[3], const float* const pDirections[3],
                                 const float* pDistances, const int32_t* pMask,
                                 float* const pPoints[3], int32_t length, float factor);

/// The same for rays that each have their own origin.
Status kvtrHitPoint3DEpsM0_32f_M(const float* const pOrigins[3], const float* const pDirections[3],
                                 const float* pDistances, const int32_t* pMask,
                                 float* const pPoints[3], int32_t length, float factor);

/// Writes x, y and z of the unit normal of each triangle of a mesh, using the thread budget. The
/// normal is N = (A - C) x (B - C) in double precision, and (0, 0, 0) if N . N is below
/// DBL_EPSILON.
Status kvtrTriangleNormal_32f(const float* pVertices, const int32_t* pIndices,
                              float* pTriangleNormals, int32_t triangleCount);

/// Copies to each ray the normal of the triangle that it hit, from an array such as
/// kvtrTriangleNormal_32f writes.
Status kvtrSurfFlatNormal_32f(const float* pTriangleNormals, const int32_t* pHits,
                              float* const pNormals[3], int32_t length);

/// Blends the vertex normals of the triangle that each ray hit, and normalises the blend. One whose
/// squared length is below FLT_EPSILON gives zeros. The 4-wide path also needs `pVertexNormals` and
/// `pIndices` aligned. It refines the processor's estimate of the reciprocal square root, so its
/// last bits can differ between processors, and it gives zeros at FLT_EPSILON too.
///
/// pVertexNormals  x, y and z for each vertex.
/// pIndices        The three vertex numbers of triangle t begin at element t * `stride`.
/// pWeights        Two planes: the weights of vertices A and B, as the queries write them.
Status kvtrSurfSmoothNormal_32f(const float* pVertexNormals, const int32_t* pIndices,
                                const int32_t* pHits, const float* const pWeights[2],
                                float* const pNormals[3], int32_t length, int32_t stride);

// -------------------------------------------------------------------------------------------------
// Packet arithmetic
// -------------------------------------------------------------------------------------------------
//
// Each function returns StatusNullPointer if a pointer argument is null, and otherwise StatusOk
// unless it says more.

/// Adds `pSrc[c]` * `pFactors[c]` * weight to `pSums[c]` for each component c of the active rays.
/// `pWeights` is a plane. Inactive rays keep their sums, but for a -0 that the general path can
/// turn into +0.
Status kvtrAddMulMul_32f_AC1P3IM(const float pFactors[3], const float* pWeights,
                                 const float* const pSrc[3], const int32_t* pMask,
                                 float* const pSums[3], int32_t length);

/// Writes the distance of each point from `pOrigin`, but at least 1. Inactive rays get 1. A NaN
/// distance stays NaN on the general path and becomes 1 on the 4-wide path.
Status kvtrDistAttenuationSO_32f_M(const float pOrigin[3], const float* const pPoints[3],
                                   const int32_t* pMask, float* pDistances, int32_t length);

/// Divides the plane `pValues` by the plane `pDivisors`. Inactive rays get 0. A zero divisor of
/// either sign gives an infinity with the sign of the value, or NaN for a value of zero or NaN.
///
/// StatusNullPointer     A pointer is null.
/// StatusDivisionByZero  An active ray had a zero divisor. All rays have been processed.
Status kvtrDiv_32f_C1IM(const float* pDivisors, const int32_t* pMask, float* pValues,
                        int32_t length);

/// Negates each normal that points along its ray, and writes the dot product of the direction and
/// the resulting normal, which is never positive. Inactive rays get 0 and keep their normals.
Status kvtrDotChangeNorm_32f_IM(const float* const pDirections[3], const int32_t* pMask,
                                float* const pNormals[3], float* pDots, int32_t length);

/// Writes the dot product of two vectors for each ray. Inactive rays get 0.
Status kvtrDot_32f_P3C1M(const float* const pA[3], const float* const pB[3], const int32_t* pMask,
                         float* pDots, int32_t length);

/// Multiplies the plane `pValues` by the plane `pFactors`. For inactive rays the product is then
/// multiplied by 0, which gives a zero of its sign, or NaN if it is not finite.
Status kvtrMul_32f_C1IM(const float* pFactors, const int32_t* pMask, float* pValues,
                        int32_t length);

/// The same for each plane of a packet, except that the 4-wide path gives inactive rays +0.
Status kvtrMul_32f_C1P3IM(const float* pFactors, const int32_t* pMask, float* const pValues[3],
                          int32_t length);

// =================================================================================================
// Spherical harmonics
// =================================================================================================
//
// The real spherical harmonics Y(l, m) of bands l = 0 to 15, orthonormal on the unit sphere.
//
// - Layout. The basis of order L is bands 0 to L: (L + 1)^2 floats, with Y(l, m) at index
//   l^2 + l + m for m from -l to l. Coefficient vectors have the same layout.
// - Signs. The polar axis is z. Positive m are the cosine terms and negative m the sine terms, and
//   every odd m carries the Condon-Shortley sign: band 1 is 0.4886 times (-y, z, -x).
// - Directions. Direction i is (`pX[i]`, `pY[i]`, `pZ[i]`), from three arrays of `count` floats.
//   It is not normalised: pass unit vectors. For any other vector the result is a polynomial,
//   namely a constant times the real or imaginary part of (x + iy)^|m| times the |m|-th
//   derivative of the Legendre polynomial of degree l at z.
// - Counts. A count of 0 is an error. A negative count passes the checks and does nothing.
// - No pointer may be null, and outputs must not overlap inputs. These functions allocate nothing
//   and run on the calling thread. A direction's values do not depend on the other directions.

/// How the basis is evaluated. The errors are absolute, for unit vectors.
typedef uint32_t SHType;
enum {
    /// Closed forms. The error grows with the band: below 1e-6 up to band 5, 3e-5 up to band 8,
    /// 5e-4 up to band 11 and 1e-2 up to band 15.
    SHTypeDirect = 0,
    /// A recurrence. The error stays below 1e-5 in every band, and it is the faster of the two.
    SHTypeRecurrent = 1
};

/// A block that the caller allocates on an 8-byte boundary and kvtrSHInit_32f fills. From then on
/// it is only read, so threads may share it. It points into itself: after copying or moving it,
/// fill it again. There is nothing to release but the block.
typedef struct SHState SHState;

/// Writes to `*pSize` the size in bytes of a state that serves the orders up to `maxOrder`. Orders
/// above 15 only enlarge the state: none is evaluated.
///
/// StatusNullPointer  `pSize` is null.
/// StatusBadOrder     `type` is unknown.
/// StatusBadSize      `maxOrder` is above 15 (direct) or above 1024 (recurrent).
Status kvtrSHGetSize_32f(uint32_t maxOrder, SHType type, int32_t* pSize);

/// Fills a state of the size that kvtrSHGetSize_32f reports.
///
/// StatusNullPointer  `pState` is null.
/// StatusBadOrder     `type` is unknown.
/// StatusBadSize      `maxOrder` is above 15 (direct) or above 1024 (recurrent).
Status kvtrSHInit_32f(SHState* pState, uint32_t maxOrder, SHType type);

/// Evaluates the basis of `order` at each direction. `pDst` takes `count` * (`order` + 1)^2 floats,
/// one direction after the other.
///
/// StatusNullPointer  A pointer is null.
/// StatusBadSize      `count` is 0.
/// StatusBadOrder     `order` is above the state's maximum or above 15, or the state's type is
///                    unknown.
Status kvtrSH_32f(const float* pX, const float* pY, const float* pZ, int32_t count, float* pDst,
                  uint32_t order, const SHState* pState);

/// Evaluates one band at each direction, without a state. `pDst` takes `count` * (2 * `band` + 1)
/// floats, one direction after the other, m from -`band` to `band`. The accuracy is that of
/// SHTypeDirect, but from band 2 on the bits are not the same.
///
/// StatusNullPointer  A pointer is null.
/// StatusBadOrder     `band` is above 15.
/// StatusBadSize      `count` is 0.
Status kvtrSHBand_32f(const float* pX, const float* pY, const float* pZ, int32_t count, float* pDst,
                      uint32_t band);

// The transforms. A coefficient vector holds (order + 1)^2 floats, and there is one for each
// channel. Samples are `count` floats (C1), 3 * count interleaved floats (C3) or three arrays of
// `count` floats (P3). The statuses are those of kvtrSH_32f, with the pointers inside the pointer
// arrays checked too; for a negative count the order is held against the state's maximum only.

/// Forward transforms: add sample i times the basis at direction i to the coefficients, in single
/// precision and in the order of the directions. They neither clear the coefficients nor weight the
/// samples: to project a function, start from zeros and multiply each sample by its solid angle
/// (4 pi / count for uniform directions). A sample of zero adds zero whatever its direction holds.
Status kvtrSHTFwd_32f_C1I(const float* pX, const float* pY, const float* pZ, const float* pSrc,
                          int32_t count, float* pCoeffs, uint32_t order, const SHState* pState);
Status kvtrSHTFwd_32f_C3P3I(const float* pX, const float* pY, const float* pZ, const float* pSrc,
                            int32_t count, float* const pCoeffs[3], uint32_t order,
                            const SHState* pState);
Status kvtrSHTFwd_32f_P3I(const float* pX, const float* pY, const float* pZ,
                          const float* const pSrc[3], int32_t count, float* const pCoeffs[3],
                          uint32_t order, const SHState* pState);

/// Inverse transforms: set sample i to the dot product, in single precision, of the coefficients
/// and the basis at direction i.
Status kvtrSHTInv_32f_C1(const float* pCoeffs, uint32_t order, const float* pX, const float* pY,
                         const float* pZ, float* pDst, int32_t count, const SHState* pState);
Status kvtrSHTInv_32f_P3(const float* const pCoeffs[3], uint32_t order, const float* pX,
                         const float* pY, const float* pZ, float* const pDst[3], int32_t count,
                         const SHState* pState);
Status kvtrSHTInv_32f_P3C3(const float* const pCoeffs[3], uint32_t order, const float* pX,
                           const float* pY, const float* pZ, float* pDst, int32_t count,
                           const SHState* pState);

// =================================================================================================
// Volumes
// =================================================================================================
//
// A volume holds one value per voxel, x running fastest. Functions whose names end in PV take a
// plane array: one pointer per plane, indexed by z, and one row step for all planes. Functions
// whose names end in V alone take a block: a pointer to voxel (0, 0, 0), a row step and a plane
// step. Steps are in bytes. Coordinates count from voxel (0, 0, 0) of the volume, never from the
// origin of a volume of interest. Source and destination must not overlap.

/// A volume of interest: its first voxel and its size. Valid when no coordinate is negative and
/// every size is at least 1.
typedef struct Cuboid {
    int32_t x, y, z, width, height, depth;
} Cuboid;

/// The position of a voxel.
typedef struct Point3 {
    int32_t x, y, z;
} Point3;

/// How values between voxel centres are found.
typedef int32_t Interpolation;
enum {
    InterpNearest = 1,     ///< The nearest voxel.
    InterpLinear = 2,      ///< Linear in each axis.
    InterpCubic = 4,       ///< The cubic through four points (Lagrange).
    InterpBSpline = 5,     ///< Cubic with B = 1, C = 0: smooths and never overshoots.
    InterpCatmullRom = 6,  ///< Cubic with B = 0, C = 1/2: sharp, passes through the samples.
    InterpMitchell = 7,    ///< Cubic with B = 1/2, C = 3/10: between the two above.

    // Known to the library's 2D engines only. The volume functions refuse both.
    InterpLanczos = 16,           ///< Three-lobe windowed sinc.
    InterpSmoothEdge = INT32_MIN  ///< Flag: fade the source's edge into the destination.
};

// -------------------------------------------------------------------------------------------------
// Resize
// -------------------------------------------------------------------------------------------------
//
// Scales and moves a volume on each axis by its own factor and shift: the source coordinate p goes
// to p * factor + shift, with voxel centres at halves. Destination voxel i thus samples the source
// at (i + 0.5 - shift) / factor, in double precision for each coordinate.
//
// - `srcVoi` is clipped to the source. The call writes the region of `dstVoi` onto which the
//   clipped `srcVoi` maps: the voxels whose centres lie in its image, both ends included, to within
//   1e-10. All other voxels keep their values.
// - Taps beyond the source repeat its edge voxels. Those beyond `srcVoi` read the source: up to
//   one voxel for InterpLinear and two for the cubic modes, where the source extends that far.
//   InterpNearest takes the lower voxel where a sample lies between two, so a sample on the start
//   of `srcVoi` reads the voxel before it. Whatever the factors, nothing outside the source is
//   read.
// - Interpolation is separable, x then y then z. 16u, 32f and the cubic modes work in single
//   precision; 8u InterpLinear works in fixed point, with weights in steps of 1/16384.
// - A destination plane has an interior, where all taps of x and y lie inside the source, and a
//   border frame around it. Their rounding differs a little, and each keeps its own:
//   - 8u InterpLinear rounds halves up. The frame rounds each blend to a whole value; the interior
//     keeps 6 more bits until its last blend.
//   - Other integer results saturate, and are truncated after adding 0.5 + 2^-23 in single
//     precision in the interior, or 0.5000001 in double precision in the frame. 32f results are
//     stored as computed.
//   - The frame and the interior sum their taps in orders of their own, so a float can differ in
//     its last bits from the same value computed in the other region.
// - Steps are rounded down to whole elements, and may be negative or zero. Plane arrays are tested
//   for null, the pointers in them are not.
// - The work buffer holds as many bytes as kvtrResizeGetBufSize reports, at any address, for one
//   call at a time. Nothing is allocated. The size counts a share for every thread of the budget,
//   whatever the form, so on many cores a large `dstVoi` can be refused. A smaller budget needs
//   less, and so do several calls whose volumes of interest divide `dstVoi` by planes or rows:
//   they write the same voxels as one call.
// - Only kvtrResize_32f_C1V uses threads, for regions of at least 16 voxels a side. Its results do
//   not depend on their number.

/// Writes to `*pDstCuboid` the voxels at or above 0 whose centres lie in the image of `srcVoi`, to
/// within 1e-10. That is the region that a resize of a source that holds `srcVoi` writes into a
/// `dstVoi` that holds the cuboid; here `srcVoi` is not clipped. Every accepted mode gives the
/// same cuboid.
///
/// StatusNullPointer       `pDstCuboid` is null.
/// StatusBadSize           `srcVoi` is not valid.
/// StatusBadFactor         A factor is below 1e-10 / INT32_MAX, about 5e-20, or not a finite
///                         number, a shift is not finite, or the image of `srcVoi` reaches beyond
///                         the range of int32_t.
/// StatusBadInterpolation  `interpolation` is not one of the six volume modes.
/// StatusEmptyResult       The image holds no voxel centre at or above 0. Nothing is written.
Status kvtrGetResizeCuboid(Cuboid srcVoi, Cuboid* pDstCuboid, double xFactor, double yFactor,
                           double zFactor, double xShift, double yShift, double zShift,
                           Interpolation interpolation);

/// Writes to `*pSize` the bytes of work buffer that a resize into `dstVoi` needs, for every
/// element type and form. It depends only on the size of `dstVoi`, on whether the mode is
/// InterpNearest, InterpLinear or cubic, and on the thread budget, which it multiplies even for
/// the forms that run on the calling thread alone.
///
/// StatusNullPointer       `pSize` is null.
/// StatusBadSize           `srcVoi` or `dstVoi` is not valid.
/// StatusBadChannels       `channels` is not 1.
/// StatusBadInterpolation  `interpolation` is not one of the six volume modes.
/// StatusBadSize           The result does not fit in an int32_t.
Status kvtrResizeGetBufSize(Cuboid srcVoi, Cuboid dstVoi, int32_t channels,
                            Interpolation interpolation, int32_t* pSize);

/// Resizes `srcVoi` of the source into `dstVoi` of the destination, which must hold all of its
/// voxels. `pSrc` holds srcSize.depth planes, or blocks of them `srcPlaneStep` bytes apart.
///
/// StatusNullPointer           `pSrc`, `pDst` or `pBuffer` is null.
/// StatusBadSize               `srcSize`, `srcVoi` or `dstVoi` is not valid.
/// StatusBadFactor             A factor is below 1e-10 / INT32_MAX or not a finite number, or
///                             a shift is not finite.
/// StatusBadInterpolation      `interpolation` is not one of the six volume modes.
/// StatusNoVolumeIntersection  `srcVoi` starts outside the source. Nothing is written.
/// StatusBadFactor             The image of the clipped `srcVoi` reaches beyond the range of
///                             int32_t.
/// StatusEmptyResult           The region is empty. Nothing is written.
Status kvtrResize_8u_C1PV(const uint8_t* const* pSrc, VolumeSize srcSize, int32_t srcStep,
                          Cuboid srcVoi, uint8_t* const* pDst, int32_t dstStep, Cuboid dstVoi,
                          double xFactor, double yFactor, double zFactor, double xShift,
                          double yShift, double zShift, Interpolation interpolation,
                          uint8_t* pBuffer);
Status kvtrResize_16u_C1PV(const uint16_t* const* pSrc, VolumeSize srcSize, int32_t srcStep,
                           Cuboid srcVoi, uint16_t* const* pDst, int32_t dstStep, Cuboid dstVoi,
                           double xFactor, double yFactor, double zFactor, double xShift,
                           double yShift, double zShift, Interpolation interpolation,
                           uint8_t* pBuffer);
Status kvtrResize_32f_C1PV(const float* const* pSrc, VolumeSize srcSize, int32_t srcStep,
                           Cuboid srcVoi, float* const* pDst, int32_t dstStep, Cuboid dstVoi,
                           double xFactor, double yFactor, double zFactor, double xShift,
                           double yShift, double zShift, Interpolation interpolation,
                           uint8_t* pBuffer);
Status kvtrResize_8u_C1V(const uint8_t* pSrc, VolumeSize srcSize, int32_t srcStep,
                         int32_t srcPlaneStep, Cuboid srcVoi, uint8_t* pDst, int32_t dstStep,
                         int32_t dstPlaneStep, Cuboid dstVoi, double xFactor, double yFactor,
                         double zFactor, double xShift, double yShift, double zShift,
                         Interpolation interpolation, uint8_t* pBuffer);
Status kvtrResize_16u_C1V(const uint16_t* pSrc, VolumeSize srcSize, int32_t srcStep,
                          int32_t srcPlaneStep, Cuboid srcVoi, uint16_t* pDst, int32_t dstStep,
                          int32_t dstPlaneStep, Cuboid dstVoi, double xFactor, double yFactor,
                          double zFactor, double xShift, double yShift, double zShift,
                          Interpolation interpolation, uint8_t* pBuffer);
Status kvtrResize_32f_C1V(const float* pSrc, VolumeSize srcSize, int32_t srcStep,
                          int32_t srcPlaneStep, Cuboid srcVoi, float* pDst, int32_t dstStep,
                          int32_t dstPlaneStep, Cuboid dstVoi, double xFactor, double yFactor,
                          double zFactor, double xShift, double yShift, double zShift,
                          Interpolation interpolation, uint8_t* pBuffer);

// -------------------------------------------------------------------------------------------------
// Affine warp and remap
// -------------------------------------------------------------------------------------------------
//
// Both give each destination voxel the source's value at one point. The warp computes the point
// from an affine map, and the remap reads it from three coordinate maps. For both:
//
// - Voxel centres lie at integers: the point (2, 0, 0) is exactly voxel (2, 0, 0). The resize
//   differs in this: it puts the centres at halves.
// - `srcVoi` is clipped to the source. A voxel is written only if its point lies between the first
//   and the last voxel of that box in every axis, both included. All other voxels keep their
//   values, also those whose point is infinite or NaN. Writing nothing is not a failure.
// - Nearest and linear read inside the box only. The cubic modes also read the source up to one
//   voxel before the box, and up to index 2 where the box ends before that. Beyond index 0 and the
//   end of the box they repeat the edge. They take their weights from a table in steps of 1/100.
// - Interpolation is in single precision. Integer results are rounded and saturated. Halves go to
//   even, as do the nearest mode's coordinates, but up where a cubic mode repeats an edge.
// - If a side of the whole source is below 4, the cubic modes become InterpLinear. If one is 1,
//   every mode becomes InterpNearest.
// - Steps may be negative. `srcStep` is rounded down to whole elements. Plane arrays are tested
//   for null, the pointers in them are not.
// - A destination of at least 16 voxels a side is shared among the threads, by planes. Nothing is
//   allocated.
//
// A SOURCE OF DEPTH 1 is treated as an image, by rules that replace those above where they differ:
//
// - Only destination plane 0 is written, whatever the destination's z and depth. The z and depth of
//   `srcVoi` must be valid but are not used. The calling thread does all the work.
// - InterpBSpline and InterpMitchell are refused.
// - Interpolation is in two dimensions, with edge rules, lowering and rounding of its own: the
//   nearest mode, for one, rounds halves up. The mode depends on the width and the height only.
// - Taps stop at the edges of the image, not of the box. The remap's cubic modes read up to one
//   pixel before the box and two beyond it, and its linear mode reads the pixel before a box one
//   pixel wide or high. The warp's points can lie a rounding error outside the box, so it may read
//   any pixel of the image.
// - Every step is taken in bytes as given, `srcStep` too: 9 rows of 9 floats with a step of 39
//   take 8 * 39 + 36 bytes. The remap refuses steps below 1.

/// An affine map. The point (x, y, z) goes to the point whose coordinate i is
/// m[i][0] * x + m[i][1] * y + m[i][2] * z + m[i][3].
typedef struct AffineCoeffs3D {
    double m[3][4];
} AffineCoeffs3D;

/// Sets `*pSize` to the bytes of work buffer that a warp needs, which is always 0.
///
/// StatusNullPointer       `pSize` is null.
/// StatusBadSize           `srcVoi` or `dstVoi` is not valid.
/// StatusBadChannels       `channels` is not 1.
/// StatusBadInterpolation  `interpolation` is not one of the six volume modes.
Status kvtrWarpAffineGetBufSize(Cuboid srcVoi, Cuboid dstVoi, int32_t channels,
                                Interpolation interpolation, int32_t* pSize);

/// Fills `dstVoi` with the source as seen through `pCoeffs`, which maps source coordinates to
/// destination coordinates. `pSrc` holds srcSize.depth planes. `dstVoi` is not clipped: `pDst` must
/// hold all of its voxels, and its ends must fit in an int32_t. Points are stepped in double
/// precision from the start of each thread's planes, so their last bits depend on the thread count.
///
/// StatusNullPointer           `pSrc`, `pDst` or `pCoeffs` is null.
/// StatusBadSize               `srcSize`, `srcVoi` or `dstVoi` is not valid.
/// StatusSingularTransform     Rows 1 and 2 of the 3 x 3 matrix are proportional to within 1e-10,
///                             or its diagonal is zero and it fails the determinant test below.
/// StatusBadInterpolation      `interpolation` is not one of the six volume modes.
/// StatusNoVolumeIntersection  `srcVoi` starts outside the source. Nothing is written.
/// StatusSingularTransform     The determinant is below 1e-10 in magnitude.
///
/// A source of depth 1 is mapped by rows 0 and 1 without their z column. Row 2 must still pass the
/// first test above; (0, 0, 1, 0) is the natural choice. The call may allocate, and frees what it
/// took. In place of the last two statuses come:
///
/// StatusNullPointer           `pSrc[0]` or `pDst[0]` is null.
/// StatusBadInterpolation      `interpolation` is InterpBSpline or InterpMitchell.
/// StatusSingularTransform     The rows of the 2 x 2 matrix are proportional to within 1e-10.
/// StatusNoRectIntersection    `srcVoi` starts outside the image in x or y. Nothing is written.
/// StatusBadQuadrangle         The clipped `srcVoi` is one voxel wide or high.
/// StatusSingularTransform     Its corners do not map to a finite, convex quadrangle.
/// StatusNoQuadIntersection    That quadrangle misses `dstVoi`. Nothing is written.
/// StatusNoMemory              An allocation failed.
Status kvtrWarpAffine_8u_C1PV(const uint8_t* const* pSrc, VolumeSize srcSize, int32_t srcStep,
                              Cuboid srcVoi, uint8_t* const* pDst, int32_t dstStep, Cuboid dstVoi,
                              const AffineCoeffs3D* pCoeffs, Interpolation interpolation);
Status kvtrWarpAffine_16u_C1PV(const uint16_t* const* pSrc, VolumeSize srcSize, int32_t srcStep,
                               Cuboid srcVoi, uint16_t* const* pDst, int32_t dstStep, Cuboid dstVoi,
                               const AffineCoeffs3D* pCoeffs, Interpolation interpolation);
Status kvtrWarpAffine_32f_C1PV(const float* const* pSrc, VolumeSize srcSize, int32_t srcStep,
                               Cuboid srcVoi, float* const* pDst, int32_t dstStep, Cuboid dstVoi,
                               const AffineCoeffs3D* pCoeffs, Interpolation interpolation);

/// Fills `pDst` with the source's values at the points that `pXMap`, `pYMap` and `pZMap` give for
/// each of its voxels. `pSrc` holds srcSize.depth planes. `pDst` and the maps are plane arrays of
/// `dstSize`, and the maps share the row step `mapStep`.
///
/// StatusNullPointer           `pSrc`, `pDst` or a map is null.
/// StatusBadSize               `srcSize`, `srcVoi` or `dstSize` is not valid.
/// StatusBadInterpolation      `interpolation` is not one of the six volume modes.
/// StatusNoVolumeIntersection  `srcVoi` starts outside the source. Nothing is written.
///
/// With a source of depth 1, `pZMap` must not be null but is not read. In place of the last status
/// come:
///
/// StatusNullPointer           `pSrc[0]`, `pDst[0]`, `pXMap[0]` or `pYMap[0]` is null.
/// StatusBadInterpolation      `interpolation` is InterpBSpline or InterpMitchell.
/// StatusBadStep               `srcStep`, `mapStep` or `dstStep` is below 1.
/// StatusNoRectIntersection    `srcVoi` starts outside the image in x or y. Nothing is written.
Status kvtrRemap_8u_C1PV(const uint8_t* const* pSrc, VolumeSize srcSize, int32_t srcStep,
                         Cuboid srcVoi, const float* const* pXMap, const float* const* pYMap,
                         const float* const* pZMap, int32_t mapStep, uint8_t* const* pDst,
                         int32_t dstStep, VolumeSize dstSize, Interpolation interpolation);
Status kvtrRemap_16u_C1PV(const uint16_t* const* pSrc, VolumeSize srcSize, int32_t srcStep,
                          Cuboid srcVoi, const float* const* pXMap, const float* const* pYMap,
                          const float* const* pZMap, int32_t mapStep, uint16_t* const* pDst,
                          int32_t dstStep, VolumeSize dstSize, Interpolation interpolation);
Status kvtrRemap_32f_C1PV(const float* const* pSrc, VolumeSize srcSize, int32_t srcStep,
                          Cuboid srcVoi, const float* const* pXMap, const float* const* pYMap,
                          const float* const* pZMap, int32_t mapStep, float* const* pDst,
                          int32_t dstStep, VolumeSize dstSize, Interpolation interpolation);

// -------------------------------------------------------------------------------------------------
// Filter
// -------------------------------------------------------------------------------------------------

/// Writes to `*pSize` the bytes of work buffer that kvtrFilter_16s_C1PV needs for these sizes. For
/// each thread of the budget that is 4 * w + 16 * k * kernelSize.height * kernelSize.depth + 64,
/// with w the destination width rounded up to a multiple of 16, and k the kernel width rounded up
/// to an even number.
///
/// StatusNullPointer  `pSize` is null.
/// StatusBadSize      `dstSize` or `kernelSize` is not valid.
/// StatusBadChannels  `channels` is not 1.
/// StatusBadSize      The result does not fit in an int32_t.
Status kvtrFilterGetBufSize(VolumeSize dstSize, VolumeSize kernelSize, int32_t channels,
                            int32_t* pSize);

/// Convolves a volume with an integer kernel. Each voxel (x, y, z) of `dstSize` becomes
///
///     the sum of kernel(i, j, k) * source(x + anchor.x - i, y + anchor.y - j, z + anchor.z - k)
///
/// over the kernel, divided by `divisor`, rounded to nearest with ties to even, and saturated. No
/// sum overflows, whatever the coefficients. Large volumes are shared among threads, with the same
/// result. Nothing is allocated.
///
/// pSrc     There is no border rule: the caller supplies the margin. The filter reads the columns
///          from anchor.x - (kernelSize.width - 1) to anchor.x + dstSize.width - 1, and likewise
///          the rows and the entries of `pSrc` itself. These indices can be negative.
/// srcStep, dstStep
///          May be negative or zero. An odd step counts as the next lower even one.
/// pKernel  The coefficients of `kernelSize` without padding, i running fastest.
/// anchor   May lie outside the kernel.
/// pBuffer  As many bytes as kvtrFilterGetBufSize reports, at any alignment.
///
/// The filter is fastest when `dstSize.width` is at least 16 and all coefficients lie in
/// [-32767, 32766]. If they also add up to at most 98301 and no side of the kernel is below 3, the
/// kernel is called packed. How a quotient is formed can decide its last bit:
///
/// - A 3x3x3 or 5x5x5 kernel that is not packed adds the sums of its rows as floats, and multiplies
///   by the float 1 / divisor.
/// - For every other kernel, division by a positive power of two is exact. With other divisors a
///   packed kernel multiplies the sum as a float by the float 1 / divisor, and the rest divide in
///   double precision by the divisor as a float.
///
/// StatusNullPointer  `pSrc`, `pDst`, `pKernel` or `pBuffer` is null.
/// StatusBadSize      kvtrFilterGetBufSize refuses the sizes, or `divisor` is 0.
Status kvtrFilter_16s_C1PV(const int16_t* const* pSrc, int32_t srcStep, int16_t* const* pDst,
                           int32_t dstStep, VolumeSize dstSize, const int32_t* pKernel,
                           VolumeSize kernelSize, Point3 anchor, int32_t divisor, uint8_t* pBuffer);

#ifdef __cplusplus
}
#endif

#ifdef KVTR_STATUS_WAS_A_MACRO
#undef KVTR_STATUS_WAS_A_MACRO
#pragma pop_macro("Status")
#endif

#endif  // KVTR_H
