// Renders a scene that it generates: three spheres on a checkered floor under a point light and a
// sky. Eye rays find the surfaces, smooth normals shade them, shadow rays test the light, one
// sphere reflects the others, and the sky lights everything through spherical harmonics.
//
//     scene [picture.png]
#include <float.h>
#include <math.h>
#include <string.h>

#include "example.h"

enum {
    kWidth = 640,
    kHeight = 400,
    kBlockSide = 16,  // Rays go in blocks of 16 x 16, each plane on a 16-byte boundary.
    kRays = kBlockSide * kBlockSide,
    kSphereColumns = 32,
    kSphereRows = 16,
    kMaxVertices = 4 + 3 * (kSphereRows + 1) * (kSphereColumns + 1),
    kMaxTriangles = 2 + 3 * 2 * kSphereRows * kSphereColumns,
    kShOrder = 2,  // Bands 0 to 2 hold nearly all of the light that a diffuse surface reflects.
};

typedef struct Material {
    float colour[3];
    float reflection;  // The share of light that a mirror adds.
    int checkered;
} Material;

static const Material kMaterials[] = {
    {{0.6f, 0.6f, 0.55f}, 0, 1},        // floor
    {{0.05f, 0.05f, 0.05f}, 0.85f, 0},  // mirror
    {{0.8f, 0.2f, 0.12f}, 0, 0},        // red
    {{0.15f, 0.35f, 0.8f}, 0, 0},       // blue
};

static const float kEye[3] = {0, 1.7f, 6};
static const float kTarget[3] = {0, 0.8f, 0};
static const float kLight[3] = {4, 7, 5};
static const float kLightColour[3] = {0.9f, 0.85f, 0.75f};

// A mesh as the library reads it, with a normal and a material for each vertex and triangle.
typedef struct Mesh {
    float vertices[3 * kMaxVertices];
    float normals[3 * kMaxVertices];
    int32_t indices[4 * kMaxTriangles];  // A, B, C and one value that is never read.
    int32_t materials[kMaxTriangles];
    int32_t vertexCount, triangleCount;
} Mesh;

static int32_t addVertex(Mesh* mesh, float x, float y, float z, float nx, float ny, float nz) {
    float* v = &mesh->vertices[3 * mesh->vertexCount];
    float* n = &mesh->normals[3 * mesh->vertexCount];
    v[0] = x, v[1] = y, v[2] = z;
    n[0] = nx, n[1] = ny, n[2] = nz;
    return mesh->vertexCount++;
}

static void addTriangle(Mesh* mesh, int32_t a, int32_t b, int32_t c, int32_t material) {
    int32_t* t = &mesh->indices[4 * mesh->triangleCount];
    t[0] = a, t[1] = b, t[2] = c, t[3] = 0;
    mesh->materials[mesh->triangleCount++] = material;
}

// A sphere of quadrilaterals between circles of latitude, each cut into two triangles. At the
// poles one of the two has no area, and the library never hits it.
static void addSphere(Mesh* mesh, float x, float y, float z, float radius, int32_t material) {
    const int32_t first = mesh->vertexCount;
    for (int32_t row = 0; row <= kSphereRows; ++row) {
        const double polar = kPi * row / kSphereRows;
        for (int32_t column = 0; column <= kSphereColumns; ++column) {
            const double azimuth = 2 * kPi * column / kSphereColumns;
            const float nx = (float)(sin(polar) * cos(azimuth)), ny = (float)cos(polar);
            const float nz = (float)(sin(polar) * sin(azimuth));
            addVertex(mesh, x + radius * nx, y + radius * ny, z + radius * nz, nx, ny, nz);
        }
    }
    for (int32_t row = 0; row < kSphereRows; ++row) {
        for (int32_t column = 0; column < kSphereColumns; ++column) {
            const int32_t a = first + row * (kSphereColumns + 1) + column;
            const int32_t b = a + kSphereColumns + 1;
            addTriangle(mesh, a, b, a + 1, material);
            addTriangle(mesh, a + 1, b, b + 1, material);
        }
    }
}

static void buildMesh(Mesh* mesh) {
    mesh->vertexCount = mesh->triangleCount = 0;
    const float side = 30;
    const int32_t a = addVertex(mesh, -side, 0, -side, 0, 1, 0);
    const int32_t b = addVertex(mesh, side, 0, -side, 0, 1, 0);
    const int32_t c = addVertex(mesh, side, 0, side, 0, 1, 0);
    const int32_t d = addVertex(mesh, -side, 0, side, 0, 1, 0);
    addTriangle(mesh, a, c, b, 0);
    addTriangle(mesh, a, d, c, 0);
    addSphere(mesh, -1.1f, 1, 0, 1, 1);
    addSphere(mesh, 1.3f, 0.75f, 0.6f, 0.75f, 2);
    addSphere(mesh, 0.2f, 0.45f, 2, 0.45f, 3);
}

// The sky: pale at the horizon and below, deeper blue above.
static void skyColour(float x, float y, float z, float colour[3]) {
    static const float kHorizon[3] = {0.8f, 0.84f, 0.9f}, kZenith[3] = {0.2f, 0.4f, 0.8f};
    const float up = y > 0 ? sqrtf(y / sqrtf(x * x + y * y + z * z)) : 0;
    for (int c = 0; c < 3; ++c) colour[c] = kHorizon[c] + (kZenith[c] - kHorizon[c]) * up;
}

// The light that the sky gives a white diffuse surface, as a function of its normal: the sky in
// spherical harmonics, convolved with the cosine. Directions are spread evenly over the sphere.
static void projectSky(const SHState* state, float* const coeffs[3]) {
    enum { kSamples = 4096 };
    static float x[kSamples], y[kSamples], z[kSamples], samples[3 * kSamples];
    for (int i = 0; i < kSamples; ++i) {
        const double height = 1 - (2 * i + 1.0) / kSamples, ring = sqrt(1 - height * height);
        const double azimuth = i * kPi * (3 - sqrt(5.0));
        x[i] = (float)(ring * cos(azimuth));
        y[i] = (float)height;
        z[i] = (float)(ring * sin(azimuth));
        skyColour(x[i], y[i], z[i], &samples[3 * i]);
        for (int c = 0; c < 3; ++c) samples[3 * i + c] *= (float)(4 * kPi / kSamples);
    }
    CHECK(kvtrSHTFwd_32f_C3P3I(x, y, z, samples, kSamples, coeffs, kShOrder, state));

    // The cosine's own coefficients, over pi for a diffuse surface: 1, 2/3 and 1/4 by band.
    static const float kBand[] = {1, 2 / 3.0f, 0.25f};
    for (int c = 0; c < 3; ++c) {
        for (int l = 0; l <= kShOrder; ++l) {
            for (int m = -l; m <= l; ++m) coeffs[c][l * l + l + m] *= kBand[l];
        }
    }
}

// What the renderer knows about the scene.
typedef struct Scene {
    const Mesh* mesh;
    IntersectContext context;
    const SHState* sh;
    const float* sky[3];  // The coefficients of the sky's light.
} Scene;

// One plane of floats or of integers for each quantity of a block of rays.
typedef struct Rays {
    float* direction[3];
    float* distance;  // In: how far a ray may go. Out: how far it went.
    float* weight[2];
    int32_t* triangle;  // The triangle hit, or -1: the mask of the hits.
    float* point[3];
    float* normal[3];
    float* dot;
    float* colour[3];
} Rays;

// What shading and reflection need besides their rays.
typedef struct Scratch {
    int32_t* lit;  // The rays that see the light.
    int32_t* occluder;
    int32_t* mirrors;  // The rays that hit a mirror.
    float* cosine;
    float* lightDistance;
    float* share;  // How much of the reflection a ray's surface adds.
    float* toPoint[3];
    float* albedo[3];
} Scratch;

// Hands out planes of a block from one allocation. Each is a multiple of 16 bytes long, and
// malloc aligns to 16 bytes, so every plane starts on a 16-byte boundary.
typedef struct Planes {
    char* block;
    size_t used;
} Planes;

static void* takePlane(Planes* planes) {
    void* plane = planes->block + planes->used;
    planes->used += kRays * sizeof(float);
    return plane;
}

static Rays newRays(Planes* planes) {
    Rays rays;
    for (int c = 0; c < 3; ++c) {
        rays.direction[c] = takePlane(planes), rays.point[c] = takePlane(planes);
        rays.normal[c] = takePlane(planes), rays.colour[c] = takePlane(planes);
    }
    rays.weight[0] = takePlane(planes), rays.weight[1] = takePlane(planes);
    rays.distance = takePlane(planes), rays.dot = takePlane(planes);
    rays.triangle = takePlane(planes);
    return rays;
}

static Scratch newScratch(Planes* planes) {
    Scratch scratch;
    for (int c = 0; c < 3; ++c) {
        scratch.toPoint[c] = takePlane(planes), scratch.albedo[c] = takePlane(planes);
    }
    scratch.lit = takePlane(planes), scratch.occluder = takePlane(planes);
    scratch.mirrors = takePlane(planes), scratch.share = takePlane(planes);
    scratch.cosine = takePlane(planes), scratch.lightDistance = takePlane(planes);
    return scratch;
}

// The colour of each surface point before light falls on it.
static void findAlbedo(const Scene* scene, const Rays* rays, Scratch* scratch) {
    for (int i = 0; i < kRays; ++i) {
        const int32_t triangle = rays->triangle[i];
        const Material* material = &kMaterials[triangle < 0 ? 0 : scene->mesh->materials[triangle]];
        const int dark = material->checkered &&
                         (((int)floorf(rays->point[0][i]) + (int)floorf(rays->point[2][i])) & 1);
        for (int c = 0; c < 3; ++c) {
            scratch->albedo[c][i] = material->colour[c] * (dark ? 0.25f : 1);
        }
    }
}

// Gives each ray the light that leaves its hit point towards its origin, or the sky's colour.
// The hit points must be known.
static void shade(const Scene* scene, Rays* rays, Scratch* scratch) {
    const ImageSize block = {kBlockSide, kBlockSide};
    const float* const* direction = (const float* const*)rays->direction;
    const float* const* point = (const float* const*)rays->point;
    const int32_t* hits = rays->triangle;

    // Normals blended from the vertices', turned towards the viewer.
    CHECK(kvtrSurfSmoothNormal_32f(scene->mesh->normals, scene->mesh->indices, hits,
                                   (const float* const*)rays->weight, rays->normal, kRays, 4));
    CHECK(kvtrDotChangeNorm_32f_IM(direction, hits, rays->normal, rays->dot, kRays));

    // The sky's light, times the surface's colour.
    CHECK(kvtrSHTInv_32f_P3(scene->sky, kShOrder, rays->normal[0], rays->normal[1], rays->normal[2],
                            rays->colour, kRays, scene->sh));
    findAlbedo(scene, rays, scratch);
    for (int c = 0; c < 3; ++c) {
        CHECK(kvtrMul_32f_C1IM(scratch->albedo[c], hits, rays->colour[c], kRays));
    }

    // Rays from the light to the points that face it, kept where nothing lies in between.
    memcpy(scratch->lit, hits, kRays * sizeof(int32_t));
    CHECK(kvtrCastShadowSO_32f(kLight, rays->dot, (const float* const*)rays->normal, point,
                               scratch->lit, scratch->cosine, scratch->toPoint, kRays));
    CHECK(kvtrIntersectAnySO_32f(kLight, (const float* const*)scratch->toPoint, scratch->occluder,
                                 scratch->lit, block, &scene->context));

    // The light's share: |d . n| / |d| is the cosine of its angle with the normal.
    CHECK(kvtrDistAttenuationSO_32f_M(kLight, point, scratch->lit, scratch->lightDistance, kRays));
    CHECK(kvtrDiv_32f_C1IM(scratch->lightDistance, scratch->lit, scratch->cosine, kRays));
    CHECK(kvtrAddMulMul_32f_AC1P3IM(kLightColour, scratch->cosine,
                                    (const float* const*)scratch->albedo, scratch->lit,
                                    rays->colour, kRays));

    for (int i = 0; i < kRays; ++i) {
        if (hits[i] >= 0) continue;
        float sky[3];
        skyColour(direction[0][i], direction[1][i], direction[2][i], sky);
        for (int c = 0; c < 3; ++c) rays->colour[c][i] = sky[c];
    }
}

// Adds to each mirror's colour what it reflects.
static void reflect(const Scene* scene, Rays* eye, Rays* mirrored, Scratch* scratch) {
    const ImageSize block = {kBlockSide, kBlockSide};
    for (int i = 0; i < kRays; ++i) {
        const int32_t triangle = eye->triangle[i];
        const float share =
            triangle < 0 ? 0 : kMaterials[scene->mesh->materials[triangle]].reflection;
        scratch->share[i] = share;
        scratch->mirrors[i] = share > 0 ? triangle : -1;
        mirrored->distance[i] = share > 0 ? FLT_MAX : 0;  // The other rays find nothing.
    }

    CHECK(kvtrCastReflectionRay_32f((const float* const*)eye->direction, scratch->mirrors,
                                    (const float* const*)eye->normal, mirrored->direction, kRays));
    CHECK(kvtrIntersectMO_32f((const float* const*)eye->point,
                              (const float* const*)mirrored->direction, mirrored->distance,
                              mirrored->weight, mirrored->triangle, &scene->context, block));
    CHECK(kvtrHitPoint3DEpsM0_32f_M((const float* const*)eye->point,
                                    (const float* const*)mirrored->direction, mirrored->distance,
                                    mirrored->triangle, mirrored->point, kRays, 0.9999f));
    shade(scene, mirrored, scratch);

    const float kWhite[3] = {1, 1, 1};
    CHECK(kvtrAddMulMul_32f_AC1P3IM(kWhite, scratch->share, (const float* const*)mirrored->colour,
                                    scratch->mirrors, eye->colour, kRays));
}

int main(int argc, char** argv) {
    const char* path = argc > 1 ? argv[1] : "scene.png";

    // The scene's records: a box, one record per triangle and a k-d tree.
    static Mesh mesh;
    buildMesh(&mesh);
    BoundBox bound;
    CHECK(kvtrSetBoundBox_32f(mesh.vertices, mesh.vertexCount, &bound));
    int32_t recordSize;
    CHECK(kvtrTriangleAccelGetSize(&recordSize));
    TriangleAccel* records = allocate((size_t)recordSize * mesh.triangleCount);
    CHECK(kvtrTriangleAccelInit(records, mesh.vertices, mesh.indices, mesh.triangleCount));
    const KDTreeBuildContext build = {KDTreeBuildSAH, 40, 0.5f, 256, NULL};
    KDTreeNode* tree;
    int32_t treeSize;
    CHECK(kvtrKDTreeBuildAlloc(&tree, mesh.vertices, mesh.indices, mesh.vertexCount,
                               mesh.triangleCount, &treeSize, &build));

    // The sky in spherical harmonics.
    int32_t stateSize;
    CHECK(kvtrSHGetSize_32f(kShOrder, SHTypeRecurrent, &stateSize));
    SHState* sh = allocate(stateSize);
    CHECK(kvtrSHInit_32f(sh, kShOrder, SHTypeRecurrent));
    float* sky[3];
    for (int c = 0; c < 3; ++c) sky[c] = allocate((kShOrder + 1) * (kShOrder + 1) * sizeof(float));
    projectSky(sh, sky);

    const Scene scene = {&mesh, {&bound, records, tree}, sh, {sky[0], sky[1], sky[2]}};

    // A pinhole camera: pixel (x, y) looks along origin + x * column + y * row.
    float forward[3], right[3], up[3], origin[3], column[3], row[3];
    for (int c = 0; c < 3; ++c) forward[c] = kTarget[c] - kEye[c];
    const float length =
        sqrtf(forward[0] * forward[0] + forward[1] * forward[1] + forward[2] * forward[2]);
    for (int c = 0; c < 3; ++c) forward[c] /= length;
    const float side = sqrtf(forward[0] * forward[0] + forward[2] * forward[2]);
    right[0] = -forward[2] / side, right[1] = 0, right[2] = forward[0] / side;
    up[0] = right[1] * forward[2] - right[2] * forward[1];
    up[1] = right[2] * forward[0] - right[0] * forward[2];
    up[2] = right[0] * forward[1] - right[1] * forward[0];
    const float halfHeight = 0.4f, halfWidth = halfHeight * kWidth / kHeight;
    for (int c = 0; c < 3; ++c) {
        column[c] = right[c] * 2 * halfWidth / kWidth;
        row[c] = -up[c] * 2 * halfHeight / kHeight;
        origin[c] =
            forward[c] - right[c] * halfWidth + up[c] * halfHeight + (column[c] + row[c]) / 2;
    }

    // Each pointer of the records is a plane.
    const size_t planeCount = (2 * sizeof(Rays) + sizeof(Scratch)) / sizeof(void*);
    Planes planes = {allocate(planeCount * kRays * sizeof(float)), 0};
    Rays eye = newRays(&planes), mirrored = newRays(&planes);
    Scratch scratch = newScratch(&planes);
    uint8_t* picture = allocate(3 * kWidth * kHeight);
    const ImageSize block = {kBlockSide, kBlockSide};
    for (int32_t blockRow = 0; blockRow < kHeight / kBlockSide; ++blockRow) {
        for (int32_t blockColumn = 0; blockColumn < kWidth / kBlockSide; ++blockColumn) {
            CHECK(kvtrCastEye_32f(origin, column, row, blockColumn, blockRow, block, eye.direction,
                                  block));
            for (int i = 0; i < kRays; ++i) eye.distance[i] = FLT_MAX;
            CHECK(kvtrIntersectEyeSO_32f(kEye, (const float* const*)eye.direction, eye.distance,
                                         eye.weight, eye.triangle, &scene.context, block));
            // Points a little short of the surface, so that rays from them do not hit it again.
            CHECK(kvtrHitPoint3DEpsS0_32f_M(kEye, (const float* const*)eye.direction, eye.distance,
                                            eye.triangle, eye.point, kRays, 0.9999f));
            shade(&scene, &eye, &scratch);
            reflect(&scene, &eye, &mirrored, &scratch);

            for (int i = 0; i < kRays; ++i) {
                const int32_t x = blockColumn * kBlockSide + i % kBlockSide;
                const int32_t y = blockRow * kBlockSide + i / kBlockSide;
                for (int c = 0; c < 3; ++c) {
                    const float value = eye.colour[c][i] < 1 ? eye.colour[c][i] : 1;
                    picture[3 * (y * kWidth + x) + c] =
                        (uint8_t)(255 * powf(value > 0 ? value : 0, 1 / 2.2f) + 0.5f);
                }
            }
        }
    }
    savePng(path, kWidth, kHeight, 3, picture, 3 * kWidth);

    free(picture);
    free(planes.block);
    for (int c = 0; c < 3; ++c) free(sky[c]);
    free(sh);
    kvtrKDTreeFree(tree);
    free(records);
    return EXIT_SUCCESS;
}
