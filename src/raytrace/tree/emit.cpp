/*
 * Copies the build tree into one contiguous block in two recursive walks: the first adds up the
 * bytes, the second writes. Both must choose alike between compact and list leaves, or the cursors
 * would leave the space measured for them. Nodes come first and triangle lists after them, each
 * part with its own cursor.
 */
#include "raytrace/tree/emit.h"

#include <algorithm>

#include "raytrace/tree_node.h"

namespace kvtr {
namespace {

struct BlockBytes {
    int64_t nodes = TreeBlock::kRootBytes, lists = 0;
};

/// Adds what a subtree needs besides the slot of its own root.
void ownKDTreeMeasure(const KDTreeBuildNode& node, BlockBytes& bytes) {
    if (!node.isLeaf()) {
        bytes.nodes += 2 * sizeof(KDTreeNode);
        for (int side : {0, 1}) ownKDTreeMeasure(node.child(side), bytes);
    } else if (!compactLeaf(node.triangles())) {
        bytes.lists += int64_t(node.triangles().size_bytes());
    }
}

/// The next free places in the block.
struct Cursors {
    KDTreeNode* pair;
    int32_t* list;
};

void ownKDTreeEmitNode(const KDTreeBuildNode& node, KDTreeNode* slot, Cursors& next) {
    if (!node.isLeaf()) {
        KDTreeNode* const children = next.pair;
        // Reserves the pair before descending, so that siblings stay adjacent and deeper pairs
        // follow them.
        next.pair += 2;
        writeInterior(slot, node.kind, node.position(), children);
        for (int side : {0, 1}) ownKDTreeEmitNode(node.child(side), children + side, next);
    } else if (const auto compact = compactLeaf(node.triangles())) {
        *slot = *compact;
    } else {
        writeListLeaf(slot, {next.list, node.triangles().size()});
        next.list = std::ranges::copy(node.triangles(), next.list).out;
    }
}

}  // namespace

bool TreeBlock::allocate(int64_t nodeBytes, int64_t listBytes) {
    // The division drops a remainder, so one more node covers list bytes that do not fill a whole
    // node.
    nodes = allocateBlock<KDTreeNode>((nodeBytes + listBytes) / int64_t{sizeof(KDTreeNode)} + 1);
    if (!nodes) return false;
    nodes[1] = {};
    lists = reinterpret_cast<int32_t*>(offsetBytes(nodes.get(), nodeBytes));
    size = int32_t(nodeBytes + listBytes);
    return true;
}

Status ownKDTreeEmit(const KDTreeBuildNode& root, TreeBlock& tree) {
    BlockBytes bytes;
    ownKDTreeMeasure(root, bytes);
    if (!tree.allocate(bytes.nodes, bytes.lists)) return StatusNoMemory;
    // A root with two leaves measures 4 nodes: its children start at node 2, after the zeros.
    Cursors next{offsetBytes(tree.nodes.get(), TreeBlock::kRootBytes), tree.lists};
    ownKDTreeEmitNode(root, tree.nodes.get(), next);
    return StatusOk;
}

}  // namespace kvtr
