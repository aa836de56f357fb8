// Contact events: the pairs in contact after a step, compared with the step before.
//
// Pairs between rigid bodies and colliders come from Bullet's contact manifolds. Characters are not
// simulated, so each one measures its gaps to the bodies around it after the step. Both lists are
// merged, sorted by slot and compared with the previous step's: new pairs enter, kept pairs stay,
// missing pairs exit (a disabled or removed body has simply gone missing).

#include "platform/physics/world_impl.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <tuple>

namespace gloam {

namespace {

// A pair's identity, independent of which side is `a`.
auto pairKey(const ContactPair& p) {
    const BodyId& lo = p.a.index <= p.b.index ? p.a : p.b;
    const BodyId& hi = p.a.index <= p.b.index ? p.b : p.a;
    return std::make_tuple(lo.index, hi.index, lo.generation, hi.generation);
}

bool samePair(const ContactPair& x, const ContactPair& y) {
    return pairKey(x) == pairKey(y);
}

// How fast each side came in: Bullet finds contacts before it resolves them, so a body's velocity is
// taken from before the step; a character's is what it moved during the step.
Vec3 velocityOf(const BodyRecord& rec) {
    if (rec.isCharacter()) return rec.character->velocity;
    return rec.motion == Motion::Dynamic ? rec.velocityBefore : Vec3{};
}

} // namespace

void PhysicsWorld::Impl::collectContacts() {
    currentPairs.clear();

    // `normal` points from r1 towards r0.
    auto addPair = [this](uint32_t s0, uint32_t s1, Vec3 point, Vec3 normal) {
        const BodyRecord& r0 = bodies[s0];
        const BodyRecord& r1 = bodies[s1];
        ContactPair p;
        p.trigger = r0.trigger || r1.trigger;
        bool firstIsA = s0 < s1;
        if (p.trigger && r0.trigger != r1.trigger) firstIsA = r0.trigger;
        const uint32_t sa = firstIsA ? s0 : s1, sb = firstIsA ? s1 : s0;
        p.a = idOf(sa);
        p.b = idOf(sb);
        p.userA = bodies[sa].user;
        p.userB = bodies[sb].user;
        if (!p.trigger) {
            p.point = point;
            p.normal = firstIsA ? normal : -normal;
            p.relativeVelocity = velocityOf(bodies[sa]) - velocityOf(bodies[sb]);
        }
        currentPairs.push_back(p);
    };

    const int manifolds = dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        const int bits = o0->getUserIndex2() | o1->getUserIndex2();
        if (!(bits & bodybits::moves) || (bits & bodybits::character)) continue;
        int deepest = 0;
        for (int k = 1; k < points; ++k)
            if (m->getContactPoint(k).getDistance() < m->getContactPoint(deepest).getDistance()) deepest = k;
        const btManifoldPoint& cp = m->getContactPoint(deepest);
        const bool trigger = bits & bodybits::trigger;
        if (cp.getDistance() > (trigger ? 0.0f : kContactOffset)) continue;
        const Vec3 point = (toVec3(cp.getPositionWorldOnA()) + toVec3(cp.getPositionWorldOnB())) * 0.5f;
        addPair(uint32_t(o0->getUserIndex()), uint32_t(o1->getUserIndex()), point,
                toVec3(cp.m_normalWorldOnB));
    }

    for (uint32_t slot = 0; slot < bodies.size(); ++slot) {
        BodyRecord& rec = bodies[slot];
        if (!rec.live || !rec.inWorld || !rec.isCharacter()) continue;
        // The capsule keeps skinWidth away from what it stands on or pushes against; within twice
        // that it is touching.
        const float touching = 2.0f * rec.character->settings.skinWidth;
        SweepFilter filter;
        filter.layers = layerMasks[rec.layer];
        filter.triggers = QueryTriggers::Hit;
        filter.ignore = rec.body.get();
        const Vec3 centre = toVec3(rec.body->getWorldTransform().getOrigin());
        findTouches(characterShape(rec.character->settings), centre, touching, filter, touchScratch);
        for (const Touch& t : touchScratch) {
            const bool trigger = t.other->getUserIndex2() & bodybits::trigger;
            if (t.distance >= (trigger ? 0.0f : touching)) continue;
            addPair(slot, uint32_t(t.other->getUserIndex()), t.point, t.normal);
        }
    }

    std::sort(currentPairs.begin(), currentPairs.end(),
              [](const ContactPair& x, const ContactPair& y) { return pairKey(x) < pairKey(y); });
    // Two characters find each other twice.
    currentPairs.erase(std::unique(currentPairs.begin(), currentPairs.end(), samePair), currentPairs.end());
}

void PhysicsWorld::Impl::emitEvents() {
    auto emit = [this](const ContactPair& p, ContactType triggerType, ContactType collisionType) {
        ContactEvent e;
        e.type = p.trigger ? triggerType : collisionType;
        e.a = p.a;
        e.b = p.b;
        e.userA = p.userA;
        e.userB = p.userB;
        e.point = p.point;
        e.normal = p.normal;
        e.relativeVelocity = p.relativeVelocity;
        events.push_back(e);
    };
    auto enter = [&](const ContactPair& p) {
        emit(p, ContactType::TriggerEnter, ContactType::CollisionEnter);
    };
    auto stay = [&](const ContactPair& p) { emit(p, ContactType::TriggerStay, ContactType::CollisionStay); };
    auto exit = [&](const ContactPair& p) { emit(p, ContactType::TriggerExit, ContactType::CollisionExit); };

    size_t i = 0, j = 0;
    const auto& before = previousPairs;
    const auto& now = currentPairs;
    while (i < before.size() || j < now.size()) {
        if (j == now.size() || (i < before.size() && pairKey(before[i]) < pairKey(now[j]))) {
            exit(before[i++]);
        } else if (i == before.size() || pairKey(now[j]) < pairKey(before[i])) {
            enter(now[j++]);
        } else {
            // A body that turned into a trigger (or back) leaves one kind of contact for the other.
            if (before[i].trigger != now[j].trigger) {
                exit(before[i]);
                enter(now[j]);
            } else {
                stay(now[j]);
            }
            ++i;
            ++j;
        }
    }
    previousPairs.swap(currentPairs);
}

} // namespace gloam
