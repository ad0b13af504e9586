// Makes a phantom volume of a head and shows one slice of it four times: enlarged, cut at an
// oblique angle, swirled and filtered. The four panels go side by side into one PNG file.
//
//     phantom [picture.png]
#include <math.h>
#include <string.h>

#include "example.h"

enum { kPhantomSide = 96, kSide = 2 * kPhantomSide, kPanels = 4 };

// Voxels of 16 bits in a plane array: one pointer per plane, all planes in one block.
typedef struct Volume {
    VolumeSize size;
    int32_t step;  // Bytes from one row to the next.
    uint16_t** planes;
} Volume;

static Volume newVolume(VolumeSize size) {
    Volume volume = {size, size.width * (int32_t)sizeof(uint16_t), NULL};
    const size_t planeVoxels = (size_t)size.width * size.height;
    uint16_t* voxels = allocate(planeVoxels * size.depth * sizeof(uint16_t));
    volume.planes = allocate(size.depth * sizeof(uint16_t*));
    for (int32_t z = 0; z < size.depth; ++z) volume.planes[z] = voxels + z * planeVoxels;
    return volume;
}

static void freeVolume(Volume volume) {
    free(volume.planes[0]);
    free(volume.planes);
}

static Cuboid wholeOf(Volume volume) {
    const Cuboid whole = {0, 0, 0, volume.size.width, volume.size.height, volume.size.depth};
    return whole;
}

// An ellipsoid in coordinates from -1 to 1, turned about the z axis. Its value adds to those of the
// ellipsoids that it lies in.
typedef struct Ellipsoid {
    double x, y, z, radiusX, radiusY, radiusZ, degrees, value;
} Ellipsoid;

static const Ellipsoid kHead[] = {
    {0, 0, 0, 0.72, 0.9, 0.8, 0, 1000},           // skull
    {0, -0.02, 0, 0.66, 0.84, 0.74, 0, -700},     // brain
    {0.2, 0.05, 0, 0.1, 0.3, 0.2, -20, -200},     // ventricles
    {-0.2, 0.05, 0, 0.13, 0.36, 0.25, 20, -200},  //
    {0, 0.4, 0.1, 0.2, 0.22, 0.35, 0, 150},       // a lobe
    {0, -0.1, 0, 0.05, 0.05, 0.05, 0, 400},       // small lesions
    {-0.1, -0.55, -0.1, 0.05, 0.025, 0.05, 0, 300},
    {0.08, -0.55, 0.1, 0.025, 0.05, 0.05, 30, 300},
    {0.3, -0.3, 0.2, 0.06, 0.04, 0.1, 45, 250},
};

static Volume makeHead(VolumeSize size) {
    const Volume head = newVolume(size);
    for (int32_t z = 0; z < size.depth; ++z) {
        for (int32_t y = 0; y < size.height; ++y) {
            for (int32_t x = 0; x < size.width; ++x) {
                // The voxel's centre, with y pointing up.
                const double px = (x + 0.5) * 2 / size.width - 1;
                const double py = 1 - (y + 0.5) * 2 / size.height;
                const double pz = (z + 0.5) * 2 / size.depth - 1;
                double value = 0;
                for (size_t i = 0; i < sizeof kHead / sizeof kHead[0]; ++i) {
                    const Ellipsoid* e = &kHead[i];
                    const double c = cos(e->degrees * kPi / 180), s = sin(e->degrees * kPi / 180);
                    const double u = (c * (px - e->x) + s * (py - e->y)) / e->radiusX;
                    const double v = (c * (py - e->y) - s * (px - e->x)) / e->radiusY;
                    const double w = (pz - e->z) / e->radiusZ;
                    if (u * u + v * v + w * w <= 1) value += e->value;
                }
                head.planes[z][y * size.width + x] = (uint16_t)value;
            }
        }
    }
    return head;
}

// Enlarges a volume by `factor` in every direction. The resize puts voxel centres at halves, so
// the source's box maps onto the box of the result exactly, and kvtrGetResizeCuboid tells its size.
static Volume enlarge(Volume src, double factor) {
    Cuboid dstVoi;
    CHECK(kvtrGetResizeCuboid(wholeOf(src), &dstVoi, factor, factor, factor, 0, 0, 0, InterpCubic));
    const VolumeSize size = {dstVoi.x + dstVoi.width, dstVoi.y + dstVoi.height,
                             dstVoi.z + dstVoi.depth};
    const Volume large = newVolume(size);

    int32_t bufferSize;
    CHECK(kvtrResizeGetBufSize(wholeOf(src), dstVoi, 1, InterpCubic, &bufferSize));
    uint8_t* buffer = allocate(bufferSize);
    CHECK(kvtrResize_16u_C1PV((const uint16_t* const*)src.planes, src.size, src.step, wholeOf(src),
                              large.planes, large.step, dstVoi, factor, factor, factor, 0, 0, 0,
                              InterpCubic, buffer));
    free(buffer);
    return large;
}

// Cuts the plane through the volume's centre that is turned by `turn` degrees about the z axis and
// tilted by `tilt` degrees about the x axis. The warp takes the map from source to destination
// coordinates: d = c' + R^T (s - c), with c the centre of the volume and c' that of the slice.
static Volume cutObliqueSlice(Volume src, double turn, double tilt) {
    const double ct = cos(turn * kPi / 180), st = sin(turn * kPi / 180);
    const double cx = cos(tilt * kPi / 180), sx = sin(tilt * kPi / 180);
    // R = Rz(turn) Rx(tilt); its rows are the columns of R^T.
    const double r[3][3] = {{ct, -st * cx, st * sx}, {st, ct * cx, -ct * sx}, {0, sx, cx}};
    const double c[3] = {(src.size.width - 1) / 2.0, (src.size.height - 1) / 2.0,
                         (src.size.depth - 1) / 2.0};
    const double cSlice[3] = {c[0], c[1], 0};

    AffineCoeffs3D map;
    for (int i = 0; i < 3; ++i) {
        map.m[i][3] = cSlice[i];
        for (int j = 0; j < 3; ++j) {
            map.m[i][j] = r[j][i];
            map.m[i][3] -= r[j][i] * c[j];
        }
    }

    const VolumeSize size = {src.size.width, src.size.height, 1};
    const Volume slice = newVolume(size);  // Voxels that no point reaches stay 0.
    int32_t bufferSize;
    CHECK(kvtrWarpAffineGetBufSize(wholeOf(src), wholeOf(slice), 1, InterpCatmullRom,
                                   &bufferSize));  // A warp needs no buffer, but may one day.
    CHECK(kvtrWarpAffine_16u_C1PV((const uint16_t* const*)src.planes, src.size, src.step,
                                  wholeOf(src), slice.planes, slice.step, wholeOf(slice), &map,
                                  InterpCatmullRom));
    return slice;
}

// Turns each pixel about the centre by an angle that grows towards the centre. The remap reads
// the source point of every destination pixel from its maps.
static Volume swirl(Volume src, double degrees) {
    const VolumeSize size = src.size;
    const size_t pixels = (size_t)size.width * size.height;
    float* coordinates = allocate(3 * pixels * sizeof(float));
    float* x = coordinates;
    float* y = coordinates + pixels;
    float* z = coordinates + 2 * pixels;  // The source is one plane: z is not read, and 0.
    const double cx = (size.width - 1) / 2.0, cy = (size.height - 1) / 2.0, radius = cx;
    for (int32_t j = 0; j < size.height; ++j) {
        for (int32_t i = 0; i < size.width; ++i) {
            const double dx = i - cx, dy = j - cy, d = sqrt(dx * dx + dy * dy) / radius;
            const double a = d < 1 ? degrees * kPi / 180 * (1 - d) * (1 - d) : 0;
            x[j * size.width + i] = (float)(cx + cos(a) * dx - sin(a) * dy);
            y[j * size.width + i] = (float)(cy + sin(a) * dx + cos(a) * dy);
        }
    }

    const float* const xMap[] = {x};
    const float* const yMap[] = {y};
    const float* const zMap[] = {z};
    const Volume swirled = newVolume(size);
    CHECK(kvtrRemap_16u_C1PV((const uint16_t* const*)src.planes, src.size, src.step, wholeOf(src),
                             xMap, yMap, zMap, size.width * (int32_t)sizeof(float), swirled.planes,
                             swirled.step, size, InterpCubic));
    free(coordinates);
    return swirled;
}

// Relief: the difference along the diagonal, which lights edges from the top left. The filter has
// no border rule, so the source gets a margin of one pixel that repeats its edge. The values stay
// below 32768, so the 16-bit unsigned pixels are also valid signed ones.
static Volume emboss(Volume src) {
    const VolumeSize size = src.size;
    const int32_t marginWidth = size.width + 2;
    int16_t* margined = allocate((size_t)marginWidth * (size.height + 2) * sizeof(int16_t));
    for (int32_t y = -1; y <= size.height; ++y) {
        for (int32_t x = -1; x <= size.width; ++x) {
            const int32_t sx = x < 0 ? 0 : x < size.width ? x : size.width - 1;
            const int32_t sy = y < 0 ? 0 : y < size.height ? y : size.height - 1;
            margined[(y + 1) * marginWidth + x + 1] = (int16_t)src.planes[0][sy * size.width + sx];
        }
    }

    static const int32_t kernel[] = {2, 1, 0, 1, 0, -1, 0, -1, -2};
    const VolumeSize kernelSize = {3, 3, 1};
    const Point3 anchor = {1, 1, 0};
    int32_t bufferSize;
    CHECK(kvtrFilterGetBufSize(size, kernelSize, 1, &bufferSize));
    uint8_t* buffer = allocate(bufferSize);

    const int16_t* const srcPlanes[] = {margined + marginWidth + 1};  // Pixel (0, 0).
    const Volume embossed = newVolume(size);
    int16_t* const dstPlanes[] = {(int16_t*)embossed.planes[0]};
    CHECK(kvtrFilter_16s_C1PV(srcPlanes, marginWidth * (int32_t)sizeof(int16_t), dstPlanes,
                              embossed.step, size, kernel, kernelSize, anchor, 1, buffer));
    free(buffer);
    free(margined);

    // Flat regions become grey, and edges lighter or darker.
    for (int32_t i = 0; i < size.width * size.height; ++i) {
        const int32_t value = dstPlanes[0][i] / 4 + 500;
        embossed.planes[0][i] = (uint16_t)(value < 0 ? 0 : value > 1000 ? 1000 : value);
    }
    return embossed;
}

// Places plane `z` of a volume into panel `panel` of the picture, taking 0 to 1000 to 0 to 255.
static void paint(uint8_t* picture, int panel, Volume volume, int32_t z) {
    for (int32_t y = 0; y < kSide; ++y) {
        for (int32_t x = 0; x < kSide; ++x) {
            const int32_t value = volume.planes[z][y * volume.size.width + x];
            picture[y * kSide * kPanels + panel * kSide + x] =
                (uint8_t)(value > 1000 ? 255 : value * 255 / 1000);
        }
    }
}

int main(int argc, char** argv) {
    const char* path = argc > 1 ? argv[1] : "phantom.png";
    uint8_t* picture = allocate(kSide * kPanels * kSide);

    const VolumeSize size = {kPhantomSide, kPhantomSide, kPhantomSide};
    const Volume head = makeHead(size);
    const Volume large = enlarge(head, (double)kSide / kPhantomSide);
    paint(picture, 0, large, kSide / 2);

    const Volume slice = cutObliqueSlice(large, 30, 35);
    paint(picture, 1, slice, 0);

    const Volume swirled = swirl(slice, 120);
    paint(picture, 2, swirled, 0);

    const Volume embossed = emboss(swirled);
    paint(picture, 3, embossed, 0);

    savePng(path, kSide * kPanels, kSide, 1, picture, kSide * kPanels);
    freeVolume(embossed);
    freeVolume(swirled);
    freeVolume(slice);
    freeVolume(large);
    freeVolume(head);
    free(picture);
    return EXIT_SUCCESS;
}
