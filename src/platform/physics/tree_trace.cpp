// Keeping the query tree in step with the world, and walking it for rays and sweeps.

#include "platform/physics/world_impl.h"

#include <btBulletDynamicsCommon.h>

namespace gloam {

// Queues the body by its slot, worked out from its address, so rec must be an element of bodies
// and not a copy. Nothing is queued while a rebuild is pending, since that reads the boxes afresh.
// A slot queued twice only repeats its refit.
void PhysicsWorld::Impl::markMoved(const BodyRecord& rec) {
    if (!queryTreeStale && rec.treeItem >= 0) movedSlots.push_back(uint32_t(&rec - bodies.data()));
}

// The tree is rebuilt when bodies join or leave the world and refitted when they move; both wait for
// the next query.
void PhysicsWorld::Impl::refreshQueryTree() const {
    auto boxOf = [](const btRigidBody& body, Vec3& lo, Vec3& hi) {
        const btBroadphaseProxy* proxy = body.getBroadphaseHandle();
        lo = toVec3(proxy->m_aabbMin);
        hi = toVec3(proxy->m_aabbMax);
    };
    if (queryTreeStale) {
        treeItems.clear();
        for (uint32_t slot = 0; slot < bodies.size(); ++slot) {
            const BodyRecord& rec = bodies[slot];
            // Bullet gives a body a broadphase proxy only while it is in a world, so boxOf would
            // follow a null pointer for the others.
            if (!rec.inWorld) continue;
            QueryTree::Item item;
            boxOf(*rec.body, item.lo, item.hi);
            item.slot = slot;
            item.payload = rec.body->getBroadphaseHandle();
            treeItems.push_back(item);
        }
        queryTree.build(treeItems);
        // Bodies left out of the tree must end at -1, which markMoved and the refit loop test for.
        // The indices then come from the tree's own item list, not from the order of treeItems.
        for (BodyRecord& rec : const_cast<std::vector<BodyRecord>&>(bodies))
            rec.treeItem = -1;
        const auto& items = queryTree.items();
        for (uint32_t i = 0; i < items.size(); ++i)
            bodies[items[i].slot].treeItem = int(i);
        queryTreeStale = false;
        queryTreeMovedAll = false;
        movedSlots.clear();
        return;
    }
    Vec3 lo, hi;
    // Every box is written before the single refit, and this covers any slots queued one by one.
    if (queryTreeMovedAll) {
        const auto& items = queryTree.items();
        for (uint32_t i = 0; i < items.size(); ++i) {
            boxOf(*bodies[items[i].slot].body, lo, hi);
            queryTree.setBox(i, lo, hi);
        }
        queryTree.refitAll();
        queryTreeMovedAll = false;
        movedSlots.clear();
        return;
    }
    for (uint32_t slot : movedSlots) {
        const BodyRecord& rec = bodies[slot];
        if (!rec.inWorld || rec.treeItem < 0) continue;
        boxOf(*rec.body, lo, hi);
        queryTree.setBox(uint32_t(rec.treeItem), lo, hi);
        queryTree.refitItem(uint32_t(rec.treeItem));
    }
    movedSlots.clear();
}

void PhysicsWorld::Impl::traceTree(Vec3 origin, Vec3 direction, Vec3 extent, float& reach, LeafVisitor visit,
                                   void* context) const {
    // The walk sees only the boxes stored in the tree, so pending moves must be applied first.
    refreshQueryTree();
    queryTree.trace(origin, direction, extent, reach, [&](const QueryTree::Item& item, float& r) {
        visit(context, static_cast<const btBroadphaseProxy*>(item.payload), r);
    });
}

} // namespace gloam
