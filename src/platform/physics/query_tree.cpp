/*
 * Builds a binary tree of bounding boxes over the items and keeps the boxes right as items move.
 * Building reorders the items so that a leaf covers one contiguous run, and subdivide and split
 * call each other until the runs are short. Nodes, parents and the leaf of each item are parallel
 * arrays linked by index, which lets a refit climb from an item to the root without searching.
 * Build must come first; after boxes change, a refit is needed before the nodes match them.
 */
#include "platform/physics/query_tree.h"

#include <algorithm>

namespace gloam {

namespace {

constexpr uint32_t kLeafSize = 2;
constexpr int kBins = 12;
// At this depth a node becomes a leaf however many items it holds, which bounds the recursion.
constexpr int kMaxDepth = 48;

float axis(Vec3 v, int i) {
    return i == 0 ? v.x : i == 1 ? v.y : v.z;
}

// Half the surface area is enough, since split costs are only compared with one another.
float halfArea(Vec3 lo, Vec3 hi) {
    const Vec3 d = hi - lo;
    return d.x * d.y + d.y * d.z + d.z * d.x;
}

struct Box {
    // Starts inside out, so the first grow takes over the given box exactly.
    Vec3 lo{INFINITY, INFINITY, INFINITY}, hi{-INFINITY, -INFINITY, -INFINITY};
    void grow(Vec3 l, Vec3 h) {
        lo = Vec3::min(lo, l);
        hi = Vec3::max(hi, h);
    }
    bool empty() const { return lo.x > hi.x; }
    float area() const { return empty() ? 0.0f : halfArea(lo, hi); }
};

} // namespace

void QueryTree::build(std::vector<Item>& items) {
    // The caller's vector receives the previous items in exchange. Indices for setBox and
    // refitItem refer to the order after the build.
    items_.swap(items);
    nodes_.clear();
    parents_.clear();
    leafOfItem_.assign(items_.size(), 0);
    if (items_.empty()) return;
    // Each leaf holds at least one item, so n items need at most 2n - 1 nodes.
    nodes_.reserve(2 * items_.size());
    parents_.reserve(2 * items_.size());
    nodes_.emplace_back();
    // The root is its own parent; refitItem stops at node 0 and doesn't follow this.
    parents_.push_back(0);
    subdivide(0, 0, uint32_t(items_.size()), 0);
}

uint32_t QueryTree::subdivide(uint32_t node, uint32_t first, uint32_t count, int depth) {
    Box bounds, centres;
    for (uint32_t i = first; i < first + count; ++i) {
        bounds.grow(items_[i].lo, items_[i].hi);
        const Vec3 c = (items_[i].lo + items_[i].hi) * 0.5f;
        centres.grow(c, c);
    }
    nodes_[node].lo = bounds.lo;
    nodes_[node].hi = bounds.hi;
    auto makeLeaf = [&] {
        nodes_[node].first = first;
        nodes_[node].count = count;
        for (uint32_t i = first; i < first + count; ++i)
            leafOfItem_[i] = node;
        return node;
    };
    if (count <= kLeafSize || depth >= kMaxDepth) return makeLeaf();

    // Binned surface-area split along the axis where the centres spread most.
    const Vec3 spread = centres.hi - centres.lo;
    const int a = spread.x >= spread.y && spread.x >= spread.z ? 0 : spread.y >= spread.z ? 1 : 2;
    const float lo = axis(centres.lo, a), width = axis(spread, a);
    // Written as a negation so that a NaN width also takes the split by count.
    if (!(width > 1e-6f)) {
        // All centred alike: split by count.
        const uint32_t half = count / 2;
        return split(node, first, count, half, depth);
    }
    auto binOf = [&](const Item& item) {
        const float c = axis((item.lo + item.hi) * 0.5f, a);
        // With lo 0 and width 6, a centre at 3 gives bin 6; one at 6 gives 12, which is clamped to
        // 11.
        return std::min(kBins - 1, int((c - lo) / width * kBins));
    };
    Box bins[kBins];
    uint32_t counts[kBins] = {};
    for (uint32_t i = first; i < first + count; ++i) {
        const int b = binOf(items_[i]);
        bins[b].grow(items_[i].lo, items_[i].hi);
        ++counts[b];
    }
    float bestCost = INFINITY;
    int bestSplit = 1;
    for (int split = 1; split < kBins; ++split) {
        Box left, right;
        uint32_t nl = 0, nr = 0;
        for (int b = 0; b < split; ++b) {
            if (counts[b]) left.grow(bins[b].lo, bins[b].hi);
            nl += counts[b];
        }
        for (int b = split; b < kBins; ++b) {
            if (counts[b]) right.grow(bins[b].lo, bins[b].hi);
            nr += counts[b];
        }
        // An empty side would become a child with count 0, which trace and fit read as an inner
        // node.
        if (!nl || !nr) continue;
        const float cost = left.area() * float(nl) + right.area() * float(nr);
        if (cost < bestCost) {
            bestCost = cost;
            bestSplit = split;
        }
    }
    if (bestCost == INFINITY) return makeLeaf();
    // Uses the same binOf as the counting above, so both sides get the items that were costed and
    // neither is empty.
    const auto middle = std::partition(items_.begin() + first, items_.begin() + first + count,
                                       [&](const Item& item) { return binOf(item) < bestSplit; });
    const uint32_t leftCount = uint32_t(middle - (items_.begin() + first));
    return split(node, first, count, leftCount, depth);
}

uint32_t QueryTree::split(uint32_t node, uint32_t first, uint32_t count, uint32_t leftCount, int depth) {
    const uint32_t left = uint32_t(nodes_.size());
    // Both children are added before either is subdivided, so they sit side by side and the second
    // is found at first + 1.
    nodes_.emplace_back();
    nodes_.emplace_back();
    parents_.push_back(node);
    parents_.push_back(node);
    nodes_[node].first = left;
    nodes_[node].count = 0;
    subdivide(left, first, leftCount, depth + 1);
    subdivide(left + 1, first + leftCount, count - leftCount, depth + 1);
    return node;
}

// An inner node is fitted from its children's stored boxes, so those must be up to date first.
void QueryTree::fit(uint32_t node) {
    Node& n = nodes_[node];
    Box box;
    if (n.count > 0) {
        for (uint32_t i = n.first; i < n.first + n.count; ++i)
            box.grow(items_[i].lo, items_[i].hi);
    } else {
        box.grow(nodes_[n.first].lo, nodes_[n.first].hi);
        box.grow(nodes_[n.first + 1].lo, nodes_[n.first + 1].hi);
    }
    n.lo = box.lo;
    n.hi = box.hi;
}

void QueryTree::refitItem(uint32_t item) {
    uint32_t node = leafOfItem_[item];
    for (;;) {
        fit(node);
        if (node == 0) return;
        node = parents_[node];
    }
}

// One backward pass fits each node once, whereas calling refitItem for many items would fit shared
// ancestors repeatedly.
void QueryTree::refitAll() {
    // Children always come after their parents.
    for (size_t i = nodes_.size(); i-- > 0;)
        fit(uint32_t(i));
}

} // namespace gloam
