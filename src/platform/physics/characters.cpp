// Characters: adding them, their moves and what the last move found.

#include "platform/physics/physics_world.h"

#include "platform/core/log.h"
#include "platform/physics/world_impl.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace gloam {

// The order of steps matters. The settings are stored before buildCharacterShape, which is handed
// just the record, and the shape exists before the Bullet body takes a raw pointer to it. The user
// index is set before link puts the body in the world.
BodyId PhysicsWorld::addCharacter(const CharacterDesc& desc) {
    Impl& w = *impl_;
    BodyRecord& rec = w.allocate();
    rec.name = desc.name;
    rec.motion = Motion::Kinematic;
    rec.enabled = desc.enabled;
    rec.layer = validLayer(desc.layer, rec);
    rec.user = desc.user;
    rec.shapeType = ShapeType::Capsule;
    rec.character = std::make_unique<CharacterState>();
    rec.character->settings = desc.settings;
    w.buildCharacterShape(rec);

    // Mass 0 and zero inertia mean contacts never push this body. With no motion state, its pose
    // is set by place below.
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, rec.shape.get(), btVector3(0, 0, 0));
    info.m_friction = 0.0f;
    rec.body = std::make_unique<btRigidBody>(info);
    // The record's distance from the start of bodies is its slot. Contact collection reads the
    // slot back from the user index to find the record.
    const uint32_t slot = static_cast<uint32_t>(&rec - w.bodies.data());
    rec.body->setUserIndex(static_cast<int>(slot));
    w.applyMotion(rec);
    Vec3 position = desc.position;
    if (!isFinite(position)) {
        logWarn("physics: ", rec.label(), ": position is not finite, placing it at the origin");
        position = {};
    }
    w.place(rec, position, Quat::identity());
    w.link(rec);
    return w.idOf(slot);
}

CollisionFlags PhysicsWorld::moveCharacter(BodyId id, Vec3 motion) {
    BodyRecord* rec = impl_->findCharacter(id, "moveCharacter");
    if (!rec) return kCollidedNone;
    if (!isFinite(motion)) {
        logWarn("physics: ", rec->label(), ": ignoring a move that is not finite");
        return kCollidedNone;
    }
    if (!rec->inWorld) return kCollidedNone; // a disabled controller does not move
    return impl_->moveCharacter(*rec, motion);
}

// Reads the stored state without probing the ground again. An unresolved id or a body that is not
// a character gives false.
bool PhysicsWorld::isGrounded(BodyId id) const {
    const BodyRecord* rec = impl_->find(id);
    return rec && rec->isCharacter() && rec->character->grounded;
}

CollisionFlags PhysicsWorld::lastMoveFlags(BodyId id) const {
    const BodyRecord* rec = impl_->find(id);
    return rec && rec->isCharacter() ? rec->character->flags : kCollidedNone;
}

Vec3 PhysicsWorld::characterVelocity(BodyId id) const {
    const BodyRecord* rec = impl_->find(id);
    return rec && rec->isCharacter() ? rec->character->velocity : Vec3{};
}

void PhysicsWorld::setCharacterSettings(BodyId id, const CharacterSettings& settings) {
    BodyRecord* rec = impl_->findCharacter(id, "setCharacterSettings");
    if (!rec) return;
    const Pose before = pose(id);
    const bool wasIn = rec->inWorld;
    impl_->unlink(*rec);
    // The Bullet body still points at the old shape, so it is held until the function returns,
    // after setCollisionShape has switched over.
    auto oldShape = std::move(rec->shape);
    rec->character->settings = settings;
    impl_->buildCharacterShape(*rec);
    rec->body->setCollisionShape(rec->shape.get());
    impl_->place(*rec, before.position, before.rotation);
    // A character that was out of the world stays out and just gets its new shape and pose.
    if (wasIn) impl_->link(*rec);
}

CharacterSettings PhysicsWorld::characterSettings(BodyId id) const {
    const BodyRecord* rec = impl_->find(id);
    return rec && rec->isCharacter() ? rec->character->settings : CharacterSettings{};
}

} // namespace gloam
