// The world: Bullet's setup, the table of bodies and what every kind of body shares, and the step.

#include "platform/physics/physics_world.h"

#include "platform/core/log.h"
#include "platform/physics/world_impl.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace gloam {

namespace {

// Bullet asks this before it pairs two bodies. Statics never pair with statics; characters make their
// own contact tests, so Bullet only pairs them with dynamic bodies that must be pushed back.
struct PairFilter : btOverlapFilterCallback {
    const std::array<uint32_t, kLayerCount>* layerMasks = nullptr;

    // Judges pairs only by what applyMotion and setLayer cached on the Bullet objects: kind bits
    // in user index 2 and the layer in user index 3. If those fall behind the record, pairs are
    // made on old settings.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        const int ka = a->getUserIndex2(), kb = b->getUserIndex2();
        if (!((ka | kb) & bodybits::moves)) return false;
        // One row is enough because setLayersCollide writes both. For layers 3 and 5 this reads
        // bit 5 of row 3, which equals bit 3 of row 5.
        if (!(((*layerMasks)[a->getUserIndex3()] >> b->getUserIndex3()) & 1u)) return false;
        // Two characters never pair here, nor does a character with a static, kinematic or trigger
        // body, since applyMotion gives none of these the dynamicSolid bit.
        if ((ka | kb) & bodybits::character)
            return ((ka & bodybits::character) && (kb & bodybits::dynamicSolid)) ||
                   ((kb & bodybits::character) && (ka & bodybits::dynamicSolid));
        return true;
    }
};

} // namespace

// The result becomes an index into layerMasks and a shift count in link, so it must stay within
// 0-31. Set the record's name first, as the warning prints it.
int validLayer(int layer, const BodyRecord& rec) {
    if (layer >= 0 && layer < kLayerCount) return layer;
    logWarn("physics: ", rec.label(), ": layer ", layer, " is outside 0-31, using 0");
    return 0;
}

// Turns away NaN and infinity as well as zero and negatives. Zero matters most: Bullet takes a
// mass of zero to mean a static body, so a dynamic one would never move.
float validMass(float mass, const BodyRecord& rec) {
    if (std::isfinite(mass) && mass > 0) return mass;
    logWarn("physics: ", rec.label(), ": mass ", mass, " is not a positive number, using 1");
    return 1.0f;
}

// ---- records ----

BodyRecord::BodyRecord() = default;
BodyRecord::~BodyRecord() = default;
BodyRecord::BodyRecord(BodyRecord&&) noexcept = default;
BodyRecord& BodyRecord::operator=(BodyRecord&&) noexcept = default;

std::string BodyRecord::label() const {
    return name.empty() ? std::string("unnamed body") : cat("body '", name, "'");
}

// ---- world ----

PhysicsWorld::Impl::Impl() {
    config = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                      config.get());
    world->setGravity(toBt(gravity));
    // Poses are pushed with updateSingleAabb as they are set, so a step need not refresh every box.
    world->setForceUpdateAllAabbs(false);
    layerMasks.fill(kAllLayers);

    // The pair cache stores just a raw pointer to the filter, so the world takes ownership in
    // pairFilter to keep it alive while bodies are being paired.
    auto filter = std::make_unique<PairFilter>();
    filter->layerMasks = &layerMasks;
    world->getPairCache()->setOverlapFilterCallback(filter.get());
    pairFilter = std::move(filter);
    // Scratch that would otherwise grow the first time a character is crowded, mid-game.
    touchScratch.reserve(64);
    previousPairs.reserve(256);
    currentPairs.reserve(256);
    events.reserve(256);
}

PhysicsWorld::Impl::~Impl() {
    // Bullet's world touches its bodies as it goes, so they leave it first.
    for (BodyRecord& rec : bodies)
        unlink(rec);
}

// A null id, an index past the table and a generation that no longer matches all give null. Once
// the body with id {3, 1} is removed, slot 3 holds generation 2, so the old id finds nothing. The
// returned pointer lasts only until allocate grows the table.
BodyRecord* PhysicsWorld::Impl::find(BodyId id) {
    if (id.isNull() || id.index >= bodies.size()) return nullptr;
    BodyRecord& rec = bodies[id.index];
    return rec.live && rec.generation == id.generation ? &rec : nullptr;
}

const BodyRecord* PhysicsWorld::Impl::find(BodyId id) const {
    return const_cast<Impl*>(this)->find(id);
}

BodyRecord* PhysicsWorld::Impl::findCharacter(BodyId id, const char* what) {
    BodyRecord* rec = find(id);
    if (rec && !rec->isCharacter()) {
        logWarn("physics: ", what, " on ", rec->label(), ", which is not a character");
        return nullptr;
    }
    return rec;
}

// Reuses the slot freed last before growing the table. Growing can move the records, so no
// reference to another record may be held across this call. The generation outlives the reset, or
// old ids would match the new tenant.
BodyRecord& PhysicsWorld::Impl::allocate() {
    uint32_t slot;
    if (!freeSlots.empty()) {
        slot = freeSlots.back();
        freeSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(bodies.size());
        bodies.emplace_back();
    }
    BodyRecord& rec = bodies[slot];
    const uint32_t generation = rec.generation;
    rec = BodyRecord{};
    rec.generation = generation;
    rec.live = true;
    return rec;
}

void PhysicsWorld::Impl::link(BodyRecord& rec) {
    if (rec.inWorld || !rec.enabled || !rec.body) return;
    // The layer bit goes in as the broadphase group, which queries test against their mask: layer
    // 2 gives group 4. The mask of -1 accepts everything because PairFilter decides about pairs.
    world->addRigidBody(rec.body.get(), static_cast<int>(1u << rec.layer), -1);
    queryTreeStale = true;
    if (rec.isCharacter() || rec.motion == Motion::Kinematic)
        rec.body->forceActivationState(DISABLE_DEACTIVATION);
    rec.inWorld = true;
}

void PhysicsWorld::Impl::unlink(BodyRecord& rec) {
    // Goes by inWorld, not enabled, because setEnabled has already changed enabled when it calls
    // this.
    if (!rec.inWorld) return;
    world->removeRigidBody(rec.body.get());
    queryTreeStale = true;
    rec.inWorld = false;
}

// Sets Bullet's flags, mass and activation from the record. The body must be out of the world: Bullet
// sorts bodies into static and moving ones as they are added.
void PhysicsWorld::Impl::applyMotion(BodyRecord& rec) {
    btRigidBody& body = *rec.body;
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (rec.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    const btVector3 zero(0, 0, 0);
    const bool kinematic = rec.isCharacter() || rec.motion == Motion::Kinematic;
    if (rec.motion == Motion::Dynamic && !rec.isCharacter()) {
        btVector3 inertia(0, 0, 0);
        rec.shape->calculateLocalInertia(rec.mass, inertia);
        body.setCollisionFlags(flags);
        body.setMassProps(rec.mass, inertia);
        body.updateInertiaTensor();
        // Frozen axes get a factor of 0. With freeze 18, positionY and rotationY, both factors are
        // (1, 0, 1): the body neither moves along y nor turns about it.
        const uint8_t f = rec.freeze;
        body.setLinearFactor(btVector3(f & Freeze::positionX ? 0 : 1, f & Freeze::positionY ? 0 : 1,
                                       f & Freeze::positionZ ? 0 : 1));
        body.setAngularFactor(btVector3(f & Freeze::rotationX ? 0 : 1, f & Freeze::rotationY ? 0 : 1,
                                        f & Freeze::rotationZ ? 0 : 1));
        if (rec.useGravity) {
            body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(toBt(gravity));
        } else {
            // Zero gravity alone would not last: without the flag, adding the body to the world or
            // changing the world's gravity would hand it the world's value again.
            body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(zero);
        }
        applyDamping(rec);
        // Forced, because Bullet's plain setter does not leave DISABLE_DEACTIVATION, the state a
        // body that was kinematic is still in.
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0);
    } else {
        body.setMassProps(0, zero); // marks it static
        if (kinematic)
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        else
            flags |= btCollisionObject::CF_STATIC_OBJECT;
        // Has to follow setMassProps, whose zero mass turns the static flag on. Writing the flags
        // afterwards leaves a kinematic body marked kinematic only.
        body.setCollisionFlags(flags);
        body.setLinearVelocity(zero);
        body.setAngularVelocity(zero);
        body.setGravity(zero);
        body.forceActivationState(kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    }
    int bits = 0;
    if (rec.moves()) bits |= bodybits::moves;
    if (rec.trigger) bits |= bodybits::trigger;
    if (rec.isCharacter()) bits |= bodybits::character;
    if (rec.motion == Motion::Dynamic && !rec.trigger && !rec.isCharacter()) bits |= bodybits::dynamicSolid;
    body.setUserIndex2(bits);
    body.setUserIndex3(rec.layer);
}

// Bullet damps by (1 - d)^dt per step; this picks d so a step takes v *= 1 / (1 + drag * dt).
void PhysicsWorld::Impl::applyDamping(BodyRecord& rec) {
    const float dt = dampingDt;
    // With dt 0.02 and drag 1 this gives d = 1 - 1.02^-50, about 0.628. Bullet then multiplies by
    // (1 - d)^0.02 = 1 / 1.02, so 2 m/s becomes about 1.96 m/s after one step. The result holds
    // for this dt only, which is why step recomputes it when dt changes.
    auto damping = [dt](float drag) {
        return drag > 0 ? 1.0f - std::pow(1.0f + dt * drag, -1.0f / dt) : 0.0f;
    };
    rec.body->setDamping(damping(rec.drag), damping(rec.angularDrag));
}

void PhysicsWorld::Impl::place(BodyRecord& rec, Vec3 position, Quat rotation) {
    btTransform t;
    if (rec.isCharacter()) {
        t.setIdentity();
        t.setOrigin(toBt(position + rec.character->settings.center));
    } else {
        const Quat q = rotation.normalized();
        t.setRotation(toBt(q));
        // The offset turns with the object, and pose subtracts it again. With position (5, 0, 0),
        // offset (0, 1, 0) and half a turn about z, the body sits at (5, -1, 0) and pose still
        // returns (5, 0, 0).
        t.setOrigin(toBt(position + q * rec.offset));
    }
    btRigidBody& body = *rec.body;
    body.setWorldTransform(t);
    body.setInterpolationWorldTransform(t);
    if (rec.motion == Motion::Dynamic && !rec.isCharacter()) body.activate(true);
    if (rec.inWorld) {
        // Pushing the box here lets queries see the new pose before the next step. A body outside
        // the world needs no push, as it gets its box when link adds it.
        world->updateSingleAabb(&body);
        markMoved(rec);
    }
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::setGravity(Vec3 gravity) {
    if (!isFinite(gravity)) {
        logWarn("physics: gravity must be finite");
        return;
    }
    impl_->gravity = gravity;
    impl_->world->setGravity(toBt(gravity));
    // Bullet passes its gravity on only to active bodies in the world. This loop also reaches
    // sleeping and disabled ones, and wakes them so that a resting body responds.
    for (BodyRecord& rec : impl_->bodies)
        if (rec.live && rec.motion == Motion::Dynamic && rec.useGravity && !rec.isCharacter()) {
            rec.body->setGravity(toBt(gravity));
            rec.body->activate(true);
        }
}

Vec3 PhysicsWorld::gravity() const {
    return impl_->gravity;
}

void PhysicsWorld::setLayersCollide(int layerA, int layerB, bool collide) {
    if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount) {
        logWarn("physics: layers ", layerA, " and ", layerB, " must both be in 0-31");
        return;
    }
    auto& masks = impl_->layerMasks;
    const uint32_t before = masks[layerA];
    if (collide) {
        masks[layerA] |= 1u << layerB;
        masks[layerB] |= 1u << layerA;
    } else {
        masks[layerA] &= ~(1u << layerB);
        masks[layerB] &= ~(1u << layerA);
    }
    // Looking at row A is enough, since both rows change together. Leaving early spares the rejoin
    // below when nothing changed.
    if (masks[layerA] == before) return;
    // Bullet keeps pairs it has made; bodies on the two layers rejoin so their pairs are judged anew.
    for (BodyRecord& rec : impl_->bodies)
        if (rec.inWorld && (rec.layer == layerA || rec.layer == layerB)) {
            impl_->unlink(rec);
            impl_->link(rec);
        }
}

bool PhysicsWorld::layersCollide(int layerA, int layerB) const {
    if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount) return false;
    return (impl_->layerMasks[layerA] >> layerB) & 1u;
}

// Bad values are replaced with a warning or clamped rather than refused, so the caller still gets
// a live id. The order matters: the name comes before the checks that print it, the shape before
// applyMotion, which needs it for inertia, and link comes last.
BodyId PhysicsWorld::addBody(const BodyDesc& desc) {
    Impl& w = *impl_;
    BodyRecord& rec = w.allocate();
    rec.name = desc.name;
    rec.motion = desc.motion;
    rec.trigger = desc.trigger;
    rec.enabled = desc.enabled;
    rec.layer = validLayer(desc.layer, rec);
    rec.user = desc.user;
    rec.mass = validMass(desc.mass, rec);
    // Zero stands first on purpose: std::max returns its first argument when the comparison is
    // false, so a NaN drag becomes 0 just as a negative one does.
    rec.drag = std::max(0.0f, desc.drag);
    rec.angularDrag = std::max(0.0f, desc.angularDrag);
    rec.useGravity = desc.useGravity;
    rec.freeze = desc.freeze & Freeze::all;
    w.buildShape(rec, desc.shape);
    if (rec.shapeType == ShapeType::Mesh && rec.motion != Motion::Static) {
        logWarn("physics: ", rec.label(), ": a mesh collider can only be static; keeping it static");
        rec.motion = Motion::Static;
    }

    // Built with no mass and no motion state. applyMotion supplies the real mass, and Bullet's
    // world transform is then the one place where the pose is kept.
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, rec.shape.get(), btVector3(0, 0, 0));
    info.m_friction = 0.6f;
    info.m_restitution = 0.0f;
    // Bullet's default thresholds put slow bodies to sleep while they still visibly slide.
    info.m_linearSleepingThreshold = 0.05f;
    info.m_angularSleepingThreshold = 0.05f;
    rec.body = std::make_unique<btRigidBody>(info);
    // Works because the records are contiguous and the table has not grown since allocate. The
    // slot stored on the body is how queries get from a Bullet object back to its record.
    const uint32_t slot = static_cast<uint32_t>(&rec - w.bodies.data());
    rec.body->setUserIndex(static_cast<int>(slot));
    w.applyMotion(rec);
    Vec3 position = desc.position;
    Quat rotation = desc.rotation;
    if (!isFinite(position) || !isFinite(rotation)) {
        logWarn("physics: ", rec.label(), ": pose is not finite, placing it at the origin");
        position = {};
        rotation = Quat::identity();
    }
    // Placed before it is linked, so the body enters the broadphase with its box already at the
    // right spot.
    w.place(rec, position, rotation);
    w.link(rec);
    return w.idOf(slot);
}

void PhysicsWorld::removeBody(BodyId id) {
    BodyRecord* rec = impl_->find(id);
    if (!rec) return;
    impl_->unlink(*rec);
    // Bullet's pieces go in the order they lean on each other: body, shape, then the triangles.
    rec->body.reset();
    rec->shape.reset();
    rec->meshArray.reset();
    const uint32_t generation = rec->generation + 1;
    *rec = BodyRecord{};
    // Generation 0 means a null id, so a counter that wraps from 0xffffffff skips to 1. The bump
    // is what makes ids held elsewhere stale.
    rec->generation = generation == 0 ? 1 : generation;
    impl_->freeSlots.push_back(id.index);
}

bool PhysicsWorld::contains(BodyId id) const {
    return impl_->find(id) != nullptr;
}

void PhysicsWorld::setEnabled(BodyId id, bool enabled) {
    BodyRecord* rec = impl_->find(id);
    if (!rec || rec->enabled == enabled) return;
    // Must change before link runs, because link refuses a record that is not enabled.
    rec->enabled = enabled;
    if (enabled)
        impl_->link(*rec);
    else
        impl_->unlink(*rec);
}

bool PhysicsWorld::isEnabled(BodyId id) const {
    const BodyRecord* rec = impl_->find(id);
    return rec && rec->enabled;
}

void PhysicsWorld::setPose(BodyId id, Vec3 position, Quat rotation) {
    BodyRecord* rec = impl_->find(id);
    if (!rec) return;
    if (!isFinite(position) || !isFinite(rotation)) {
        logWarn("physics: ", rec->label(), ": ignoring a pose that is not finite");
        return;
    }
    impl_->place(*rec, position, rotation);
}

Pose PhysicsWorld::pose(BodyId id) const {
    const BodyRecord* rec = impl_->find(id);
    if (!rec) return {};
    const btTransform& t = rec->body->getWorldTransform();
    if (rec->isCharacter())
        return {toVec3(t.getOrigin()) - rec->character->settings.center, Quat::identity()};
    const Quat q = toQuat(t.getRotation());
    return {toVec3(t.getOrigin()) - q * rec->offset, q};
}

void PhysicsWorld::setShape(BodyId id, const Shape& shape) {
    BodyRecord* rec = impl_->find(id);
    if (!rec) return;
    if (rec->isCharacter()) {
        logWarn("physics: ", rec->label(), " is a character; its capsule comes from its settings");
        return;
    }
    // Read while the old offset still applies. A shape with another centre then moves the
    // collider, while the object's own pose stays where it was.
    const Pose before = pose(id);
    const bool wasIn = rec->inWorld;
    impl_->unlink(*rec);
    // The body still points at the old shape until it is given the new one.
    BodyRecord old;
    old.meshVertices = std::move(rec->meshVertices);
    old.meshIndices = std::move(rec->meshIndices);
    old.meshArray = std::move(rec->meshArray);
    old.shape = std::move(rec->shape);
    impl_->buildShape(*rec, shape);
    if (rec->shapeType == ShapeType::Mesh && rec->motion != Motion::Static) {
        logWarn("physics: ", rec->label(), ": a mesh collider can only be static; making it static");
        // This overwrites the requested motion, so giving the body a box later does not make it
        // dynamic again by itself.
        rec->motion = Motion::Static;
    }
    rec->body->setCollisionShape(rec->shape.get());
    // Needed even when the motion is unchanged, since a dynamic body's inertia depends on the new
    // shape.
    impl_->applyMotion(*rec);
    impl_->place(*rec, before.position, before.rotation);
    if (wasIn) impl_->link(*rec);
}

void PhysicsWorld::setLayer(BodyId id, int layer) {
    BodyRecord* rec = impl_->find(id);
    if (!rec) return;
    layer = validLayer(layer, *rec);
    if (rec->layer == layer) return;
    const bool wasIn = rec->inWorld;
    // Bullet takes the group when a body is added, so only leaving and rejoining updates the layer
    // bit that queries filter by and has the pairs judged again.
    impl_->unlink(*rec);
    rec->layer = layer;
    rec->body->setUserIndex3(layer);
    if (wasIn) impl_->link(*rec);
}

int PhysicsWorld::layer(BodyId id) const {
    const BodyRecord* rec = impl_->find(id);
    return rec ? rec->layer : 0;
}

void PhysicsWorld::setTrigger(BodyId id, bool trigger) {
    BodyRecord* rec = impl_->find(id);
    if (!rec || rec->trigger == trigger) return;
    if (rec->isCharacter()) {
        logWarn("physics: ", rec->label(), " is a character and cannot be a trigger volume");
        return;
    }
    const bool wasIn = rec->inWorld;
    impl_->unlink(*rec);
    rec->trigger = trigger;
    impl_->applyMotion(*rec);
    if (wasIn) impl_->link(*rec);
}

bool PhysicsWorld::isTrigger(BodyId id) const {
    const BodyRecord* rec = impl_->find(id);
    return rec && rec->trigger;
}

uint64_t PhysicsWorld::userValue(BodyId id) const {
    const BodyRecord* rec = impl_->find(id);
    return rec ? rec->user : 0;
}

Bounds PhysicsWorld::bounds(BodyId id) const {
    const BodyRecord* rec = impl_->find(id);
    if (!rec) return {};
    btVector3 lo, hi;
    // Computed from the shape and the current transform, not read from the broadphase, so a
    // disabled body has bounds too.
    rec->shape->getAabb(rec->body->getWorldTransform(), lo, hi);
    return {toVec3(lo), toVec3(hi)};
}

void PhysicsWorld::step(float dt) {
    // Written as a negated comparison so that NaN is rejected along with zero and negative times.
    if (!(dt > 0) || !std::isfinite(dt)) {
        logWarn("physics: step of ", dt, " s ignored; a step must be a positive time");
        return;
    }
    Impl& w = *impl_;
    if (dt != w.dampingDt) {
        w.dampingDt = dt;
        // Disabled bodies are included, because setEnabled puts them back without going through
        // applyMotion and they would return with damping for the old dt.
        for (BodyRecord& rec : w.bodies)
            if (rec.live && !rec.isCharacter()) w.applyDamping(rec);
    }
    bool movingBodies = false;
    for (BodyRecord& rec : w.bodies)
        if (rec.live && rec.motion == Motion::Dynamic && !rec.isCharacter()) {
            // Saved now because the solver overwrites velocities during the step, and the speed
            // from before an impact would be lost.
            rec.velocityBefore = toVec3(rec.body->getLinearVelocity());
            movingBodies = movingBodies || rec.inWorld;
        }
    // No substeps: the engine's fixed step is Bullet's step.
    w.world->stepSimulation(dt, 0, dt);
    // Bullet boxes bodies before it moves them; queries after the step need the boxes where they are.
    w.world->updateAabbs();
    if (movingBodies) w.queryTreeMovedAll = true;
    for (BodyRecord& rec : w.bodies)
        if (rec.live && rec.isCharacter()) {
            // Turns the distance gathered since the last step into a speed: 0.1 m over a step of
            // 0.02 s is 5 m/s. The sum is then zeroed, so a character that does not move next time
            // reads zero.
            rec.character->velocity = rec.character->movedThisStep / dt;
            rec.character->movedThisStep = {};
        }
    w.collectContacts();
    w.emitEvents();
}

void PhysicsWorld::takeEvents(std::vector<ContactEvent>& out) {
    // Cleared before the swap, since this buffer becomes the world's own and leftovers in it would
    // be handed out again with the next events.
    out.clear();
    out.swap(impl_->events);
}

} // namespace gloam
