#pragma once
// A bounding-box tree over the world's bodies, for ray and sweep queries.
//
// Bullet's broadphase tree is built for finding pairs as bodies move; walked along a ray it visits many
// boxes, one heap node at a time. This one is built for rays: split by surface area, stored in one
// array, walked nearest child first and cut short at the nearest hit so far. Items are boxes with a
// payload (the body's broadphase proxy); a moved item is refitted up its branch.

#include "platform/core/math.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace gloam {

class QueryTree {
  public:
    struct Item {
        Vec3 lo, hi;
        uint32_t slot = 0;
        const void* payload = nullptr;
    };

    // Builds over `items`, which it keeps in its own order.
    void build(std::vector<Item>& items);
    const std::vector<Item>& items() const { return items_; }
    void setBox(uint32_t item, Vec3 lo, Vec3 hi) { items_[item].lo = lo, items_[item].hi = hi; }
    // After setBox: the item's leaf and its ancestors, or everything.
    void refitItem(uint32_t item);
    void refitAll();

    // Calls visit(item, reach) for each item whose box, grown by `extent`, the ray from `origin` along
    // the unit `direction` enters before `reach`, nearest parts of the tree first. The visitor may
    // shorten `reach`.
    template <class Visit>
    void trace(Vec3 origin, Vec3 direction, Vec3 extent, float& reach, Visit&& visit) const;

  private:
    struct Node {
        Vec3 lo;
        uint32_t first = 0; // a leaf's first item, or an inner node's first child (the second follows)
        Vec3 hi;
        uint32_t count = 0; // items in a leaf; 0 for an inner node
    };

    struct Ray {
        Vec3 origin, inverse, grow;
        bool negative[3];
        float entry(Vec3 lo, Vec3 hi, float reach) const;
    };

    uint32_t subdivide(uint32_t node, uint32_t first, uint32_t count, int depth);
    // Makes `node` an inner node over its first `leftCount` items and the rest.
    uint32_t split(uint32_t node, uint32_t first, uint32_t count, uint32_t leftCount, int depth);
    void fit(uint32_t node);

    std::vector<Node> nodes_;
    std::vector<uint32_t> parents_;
    std::vector<uint32_t> leafOfItem_;
    std::vector<Item> items_;
    mutable std::vector<std::pair<uint32_t, float>> stack_;
};

inline float QueryTree::Ray::entry(Vec3 lo, Vec3 hi, float reach) const {
    const float lo3[3] = {lo.x - grow.x, lo.y - grow.y, lo.z - grow.z};
    const float hi3[3] = {hi.x + grow.x, hi.y + grow.y, hi.z + grow.z};
    const float o[3] = {origin.x, origin.y, origin.z}, inv[3] = {inverse.x, inverse.y, inverse.z};
    float enter = 0, leave = reach;
    for (int i = 0; i < 3; ++i) {
        const float t0 = ((negative[i] ? hi3[i] : lo3[i]) - o[i]) * inv[i];
        const float t1 = ((negative[i] ? lo3[i] : hi3[i]) - o[i]) * inv[i];
        enter = t0 > enter ? t0 : enter;
        leave = t1 < leave ? t1 : leave;
    }
    return enter <= leave ? enter : INFINITY;
}

template <class Visit>
void QueryTree::trace(Vec3 origin, Vec3 direction, Vec3 extent, float& reach, Visit&& visit) const {
    if (nodes_.empty()) return;
    Ray ray;
    ray.origin = origin;
    ray.grow = extent;
    // A huge reciprocal rather than infinity, so that a ray along a box face gives no NaN.
    constexpr float kHuge = 1e30f;
    ray.inverse = {direction.x != 0 ? 1 / direction.x : kHuge, direction.y != 0 ? 1 / direction.y : kHuge,
                   direction.z != 0 ? 1 / direction.z : kHuge};
    ray.negative[0] = ray.inverse.x < 0;
    ray.negative[1] = ray.inverse.y < 0;
    ray.negative[2] = ray.inverse.z < 0;

    stack_.clear();
    uint32_t current = 0;
    if (ray.entry(nodes_[0].lo, nodes_[0].hi, reach) > reach) return;
    for (;;) {
        const Node& n = nodes_[current];
        if (n.count > 0) {
            for (uint32_t i = n.first; i < n.first + n.count; ++i)
                if (ray.entry(items_[i].lo, items_[i].hi, reach) <= reach) visit(items_[i], reach);
        } else {
            uint32_t nearChild = n.first, farChild = n.first + 1;
            float nearAt = ray.entry(nodes_[nearChild].lo, nodes_[nearChild].hi, reach);
            float farAt = ray.entry(nodes_[farChild].lo, nodes_[farChild].hi, reach);
            if (farAt < nearAt) {
                std::swap(nearChild, farChild);
                std::swap(nearAt, farAt);
            }
            if (nearAt <= reach) {
                if (farAt <= reach) stack_.emplace_back(farChild, farAt);
                current = nearChild;
                continue;
            }
        }
        // Next: the nearest postponed branch still within reach.
        for (;;) {
            if (stack_.empty()) return;
            const auto [node, at] = stack_.back();
            stack_.pop_back();
            if (at <= reach) {
                current = node;
                break;
            }
        }
    }
}

} // namespace gloam
