// Rigid-body settings: motion, mass, gravity, constraints, drag and velocities.

#include "platform/physics/physics_world.h"

#include "platform/core/log.h"
#include "platform/physics/world_impl.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace gloam {

namespace {
// Settings that Bullet only takes in full: the body leaves the world and rejoins.
template <class F> void reapply(PhysicsWorld::Impl& w, BodyRecord& rec, F change) {
    // Read before unlink, so a body that was outside the world stays outside.
    const bool wasIn = rec.inWorld;
    w.unlink(rec);
    // The change must precede applyMotion, which works from the record.
    change(rec);
    w.applyMotion(rec);
    if (wasIn) w.link(rec);
}
} // namespace

// An unknown id or an unchanged motion does nothing, so the body isn't taken out of the world
// needlessly. Characters and non-static meshes are refused before anything is altered.
void PhysicsWorld::setMotion(BodyId id, Motion motion) {
    BodyRecord* rec = impl_->find(id);
    if (!rec || rec->motion == motion) return;
    if (rec->isCharacter()) {
        logWarn("physics: ", rec->label(), " is a character; it moves only by its own moves");
        return;
    }
    if (rec->shapeType == ShapeType::Mesh && motion != Motion::Static) {
        logWarn("physics: ", rec->label(), ": a mesh collider can only be static");
        return;
    }
    // Follows the same order as reapply: leave, change the record, apply, rejoin if it was in.
    const bool wasIn = rec->inWorld;
    impl_->unlink(*rec);
    rec->motion = motion;
    impl_->applyMotion(*rec);
    if (wasIn) impl_->link(*rec);
}

// An unknown id reads as Static, so the result alone doesn't prove that the body exists.
Motion PhysicsWorld::motion(BodyId id) const {
    const BodyRecord* rec = impl_->find(id);
    return rec ? rec->motion : Motion::Static;
}

void PhysicsWorld::setMass(BodyId id, float mass) {
    BodyRecord* rec = impl_->find(id);
    if (!rec || rec->isCharacter()) return;
    const float m = validMass(mass, *rec);
    // Both velocities are saved before the body is reapplied and put back afterwards, so that a
    // change of mass doesn't stop a moving body.
    const Vec3 v = velocity(id), av = angularVelocity(id);
    reapply(*impl_, *rec, [m](BodyRecord& r) { r.mass = m; });
    if (rec->motion == Motion::Dynamic) {
        rec->body->setLinearVelocity(toBt(v));
        // angularVelocity gave degrees per second, while Bullet takes radians.
        rec->body->setAngularVelocity(toBt(av * kDeg2Rad));
    }
}

void PhysicsWorld::setUseGravity(BodyId id, bool useGravity) {
    BodyRecord* rec = impl_->find(id);
    if (!rec || rec->isCharacter() || rec->useGravity == useGravity) return;
    // The record keeps the choice for every motion, but only a dynamic body is changed right away.
    rec->useGravity = useGravity;
    if (rec->motion != Motion::Dynamic) return;
    btRigidBody& body = *rec->body;
    if (useGravity) {
        // The flag and the body's own gravity go together: Bullet's world gives its gravity to
        // bodies without the flag, so zeroing the gravity alone could be undone when the body is
        // added again.
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(toBt(impl_->gravity));
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    // A sleeping body isn't integrated, so without waking it one at rest would hang in place when
    // gravity returns.
    body.activate(true);
}

void PhysicsWorld::setFreeze(BodyId id, uint8_t freeze) {
    BodyRecord* rec = impl_->find(id);
    if (!rec || rec->isCharacter()) return;
    // Bits outside the six axes are dropped before the value is stored.
    rec->freeze = freeze & Freeze::all;
    if (rec->motion != Motion::Dynamic) return;
    const uint8_t f = rec->freeze;
    btRigidBody& body = *rec->body;
    // Each frozen axis gets factor 0, each free one 1. A freeze of 58 (positionY 2 plus all
    // rotation 56) gives linear (1, 0, 1) and angular (0, 0, 0).
    const btVector3 linear(f & Freeze::positionX ? 0 : 1, f & Freeze::positionY ? 0 : 1,
                           f & Freeze::positionZ ? 0 : 1);
    const btVector3 angular(f & Freeze::rotationX ? 0 : 1, f & Freeze::rotationY ? 0 : 1,
                            f & Freeze::rotationZ ? 0 : 1);
    body.setLinearFactor(linear);
    body.setAngularFactor(angular);
    // Velocity along a frozen axis would still carry the body there.
    body.setLinearVelocity(body.getLinearVelocity() * linear);
    body.setAngularVelocity(body.getAngularVelocity() * angular);
}

void PhysicsWorld::setDrag(BodyId id, float drag, float angularDrag) {
    BodyRecord* rec = impl_->find(id);
    if (!rec || rec->isCharacter()) return;
    // Negative, infinite and NaN values all become zero drag.
    rec->drag = std::isfinite(drag) ? std::max(0.0f, drag) : 0.0f;
    rec->angularDrag = std::isfinite(angularDrag) ? std::max(0.0f, angularDrag) : 0.0f;
    impl_->applyDamping(*rec);
}

void PhysicsWorld::setVelocity(BodyId id, Vec3 velocity) {
    BodyRecord* rec = impl_->find(id);
    if (!rec || rec->motion != Motion::Dynamic || rec->isCharacter() || !isFinite(velocity)) return;
    // The factor removes frozen axes: with positionY frozen, (3, 4, 0) becomes (3, 0, 0).
    // Non-finite input was turned away above, before it could spread through the simulation.
    rec->body->setLinearVelocity(toBt(velocity) * rec->body->getLinearFactor());
    rec->body->activate(true);
}

Vec3 PhysicsWorld::velocity(BodyId id) const {
    const BodyRecord* rec = impl_->find(id);
    if (!rec) return {};
    // A character's velocity comes from its own record, not from a Bullet body.
    if (rec->isCharacter()) return rec->character->velocity;
    return toVec3(rec->body->getLinearVelocity());
}

void PhysicsWorld::setAngularVelocity(BodyId id, Vec3 degreesPerSecond) {
    BodyRecord* rec = impl_->find(id);
    if (!rec || rec->motion != Motion::Dynamic || rec->isCharacter() || !isFinite(degreesPerSecond)) return;
    // Converted to radians first, so 180 degrees per second reaches Bullet as about 3.14; frozen
    // rotation axes are then zeroed.
    rec->body->setAngularVelocity(toBt(degreesPerSecond * kDeg2Rad) * rec->body->getAngularFactor());
    rec->body->activate(true);
}

// Characters and unknown ids read as zero.
Vec3 PhysicsWorld::angularVelocity(BodyId id) const {
    const BodyRecord* rec = impl_->find(id);
    if (!rec || rec->isCharacter()) return {};
    return toVec3(rec->body->getAngularVelocity()) * kRad2Deg;
}

} // namespace gloam
