// Rows walked in lockstep visit the same leaves, in the same state, as each row walked alone.

#include <gtest/gtest.h>

#include "raytrace/query/lockstep_walk.h"
#include "traced_scene.h"

namespace kvtr::test {
namespace {

/// Records every leaf that a row reaches with its lanes' state, and lowers one lane's limit at
/// each, so that rows end at different times.
template <int Rows>
struct RecordingLeaf {
    // The limit of each lane. visit lowers it and pending reads it, so what a row has met so far
    // decides which of its lanes go on.
    RowFloats<Rows> best;
    // Per row, one entry for each leaf in the order reached: its first triangle or -1 if it is
    // empty, its triangle count, and the bits of the lanes active there.
    std::array<std::vector<std::array<int64_t, 3>>, Rows> visits;

    bool visit(std::span<const int32_t> triangles, const RowMasks<Rows>& active, unsigned rows) {
        for (int row = 0; row < Rows; ++row) {
            if (!(rows >> row & 1)) continue;
            auto& seen = visits[row];
            const auto first = triangles.empty() ? -1 : triangles[0];
            seen.push_back({first, int64_t(triangles.size()), active[row].bits()});
            auto lanes = best[row].lanes();
            // The leaf is already in seen, so a row's first visit lowers lane 1, then come 2, 3
            // and 0. A limit of 5 in lane 1 drops to 4 at the first leaf.
            lanes[seen.size() % 4] *= 0.8f;
            best[row] = Float4::load(lanes.data());
        }
        return false;
    }

    // The comparison is strict, so a lane whose limit equals tmax is no longer pending.
    Mask4 pending(int row, Float4 tmax) const { return tmax < best[row]; }
};

TEST(LockstepWalk, EachRowVisitsWhatItWouldAlone) {
    Random random(4);
    for (const TestMesh& mesh : {curvedMesh(3000), boxScene(40), triangleSoup(500)}) {
        const TracedScene scene(mesh, sah());
        const Box box = Box::of(scene.box);
        for (int trial = 0; trial < 200; ++trial) {
            // The packet has a single octant, so its 16 rays must agree in sign on each axis.
            // Octant 5 negates x and z and leaves y as drawn.
            const int octant = random.integer(0, 7);
            const Vec3<float> eye = randomPoint(random, 2);
            Packet<4> packet;
            packet.octant = octant;
            RowFloats<4> tmin, tmax;
            RowMasks<4> active;
            RecordingLeaf<4> together;
            for (int row = 0; row < 4; ++row) {
                float lanes[3][4];
                for (int lane = 0; lane < 4; ++lane) {
                    for (int axis = 0; axis < 3; ++axis) {
                        const float d = float(random.real(0, 1)) + (trial % 3 == 0 ? 0 : 0.3f);
                        lanes[axis][lane] = octant >> axis & 1 ? -d : d;
                    }
                }
                packet.origin[row] = Vec3<Float4>(eye);
                packet.direction[row] = {Float4::load(lanes[0]), Float4::load(lanes[1]),
                                         Float4::load(lanes[2])};
                packet.reciprocal[row] = laneReciprocals(packet.direction[row]);
                together.best[row] = Float4(float(random.real(0.5, 8)));
                const LaneSpan span =
                    clipToBox(packet.origin[row], packet.reciprocal[row], box, together.best[row]);
                tmin[row] = span.near;
                tmax[row] = span.far + 1e-4f;
                // Uses the span before the padding of tmax, so a lane that misses the box stays
                // inactive even where the padding would give it a range.
                active[row] = span.near < span.far;
            }
            const unsigned rows = unsigned(random.integer(1, 15));
            // Must be copied before the walk, which lowers the limits that the single rows have to
            // start from.
            RecordingLeaf<4> alone = together;
            walkInLockstep<4>(scene.tree.nodes.get(), packet, tmin, tmax, active, rows, together);
            for (int row = 0; row < 4; ++row) {
                if (!(rows >> row & 1)) continue;
                Packet<1> one;
                one.octant = octant;
                one.origin[0] = packet.origin[row];
                one.direction[0] = packet.direction[row];
                one.reciprocal[0] = packet.reciprocal[row];
                RecordingLeaf<1> leaf{{alone.best[row]}, {}};
                walkPacket<1>(scene.tree.nodes.get(), one, {tmin[row]}, {tmax[row]}, {active[row]},
                              leaf);
                ASSERT_EQ(together.visits[row], leaf.visits[0]) << trial << " " << row;
                // Equal visit lists mean equally many lowerings, so equal starting limits must end
                // equal to the bit. After five visits, lane 0 has been lowered once, at the
                // fourth.
                EXPECT_EQ(bitsOf(together.best[row].lanes()[0]), bitsOf(leaf.best[0].lanes()[0]));
            }
        }
    }
}

}  // namespace
}  // namespace kvtr::test
