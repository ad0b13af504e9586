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
//   loaded (OMP_NUM_THREADS sets it) and does not change afterwards.
//
// The processor must support SSSE3.

#ifndef KVTR_H
#define KVTR_H

#include <stdint.h>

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
    const char* buildDate;  ///< Month, day and year, such as "Jan 31 2027".
} VersionRecord;

/// Returns the version record of the build that was chosen when the library was loaded. The record
/// is constant and lives as long as the library.
const VersionRecord* kvtrGetLibVersion(void);

// =================================================================================================
// Ray tracing
// =================================================================================================

// =================================================================================================
// Spherical harmonics
// =================================================================================================

// =================================================================================================
// Volumes
// =================================================================================================
//
// A volume holds one value per voxel, x running fastest. Functions whose names end in PV take a
// plane array: one pointer per plane, indexed by z, and one row step for all planes. Functions
// whose names end in V alone take a block: a pointer to voxel (0, 0, 0), a row step and a plane
// step. Steps are in bytes. Coordinates count from voxel (0, 0, 0) of the volume, never from the
// origin of a volume of interest. Source and destination must not overlap.

/// The size of a volume in voxels. Valid when all three are at least 1.
typedef struct VolumeSize {
    int32_t width, height, depth;
} VolumeSize;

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

// -------------------------------------------------------------------------------------------------
// Affine warp and remap
// -------------------------------------------------------------------------------------------------

// -------------------------------------------------------------------------------------------------
// Filter
// -------------------------------------------------------------------------------------------------

#ifdef __cplusplus
}
#endif

#endif  // KVTR_H
