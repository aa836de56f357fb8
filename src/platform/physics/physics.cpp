// The physics service: colliders and rigid bodies kept in step with their objects, the fixed
// step, and the queries.

#include "platform/physics/physics.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/mesh_triangles.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/pointer_system.h"

namespace gloam {

namespace {

// A collider's body carries its component handle, marked in the top bit so that a body some other
// code put in the world is never taken for a collider.
constexpr uint64_t kColliderMark = uint64_t(1) << 63;

// Layout: bit 63 is the mark, bits 32 to 62 hold the low 31 bits of the generation, and the low 32
// bits hold the index. Generation 3 at index 5 gives 0x8000000300000005. colliderOf() takes it
// apart again, so the two must change together.
uint64_t userOf(const Component& c) {
    const auto key = c.handleKey();
    return kColliderMark | (uint64_t(key.generation & 0x7fffffffu) << 32) | key.index;
}

// Scale is left out on purpose: pushPose() compares and applies it, and refreshCollider() copies
// the applied one before it compares.
bool sameShape(const Shape& a, const Shape& b) {
    return a.type == b.type && a.halfExtents == b.halfExtents && a.radius == b.radius &&
           a.height == b.height && a.center == b.center && a.mesh == b.mesh;
}

bool sameSettings(const CharacterSettings& a, const CharacterSettings& b) {
    return a.radius == b.radius && a.height == b.height && a.center == b.center &&
           a.stepOffset == b.stepOffset && a.slopeLimit == b.slopeLimit && a.skinWidth == b.skinWidth;
}

} // namespace

// Undoes userOf(). The cast down to Collider holds because only userOf() sets the mark here, and
// createBody() calls it only with colliders. Callers have to check for null.
Collider* Physics::colliderOf(uint64_t user) {
    if (!(user & kColliderMark)) return nullptr;
    const detail::HandleTable<Component>::Key key{uint32_t(user & 0xffffffffu),
                                                  uint32_t(user >> 32) & 0x7fffffffu};
    return static_cast<Collider*>(detail::HandleTable<Component>::instance().get(key));
}

Physics::Physics(Engine& engine) : engine_(engine) {
    picker_.physics = this;
    engine_.pointer().setWorldPicker(&picker_);
    // sceneClosing() leaves closing_ set, so exits stay untold from the closing until the next
    // scene has started.
    engine_.onSceneStarted([this](Scene& scene) {
        closing_ = false;
        applyBakedMesh(scene);
    });
    colliders_.reserve(1024);
    dirty_.reserve(256);
    rigidbodies_.reserve(64);
    events_.reserve(256);
    livePairs_.reserve(256);
    overlapScratch_.reserve(64);
    receivers_.reserve(64);
}

Physics::~Physics() = default;

// ---- colliders ----

void Physics::colliderEnabled(Collider& c) {
    // A collider is listed once and stays listed while disabled; only colliderDestroyed() takes it
    // off.
    if (!c.listed_) {
        c.listed_ = true;
        // The cast is done once here, so the per-step code can branch on character_ without
        // repeating it.
        c.character_ = dynamic_cast<CharacterController*>(&c);
        c.listIndex_ = colliders_.size();
        colliders_.push_back(&c);
    }
    // createBody() may leave the collider without a body when it has no shape yet. It stays
    // listed, and refreshCollider() tries again.
    if (!c.body_)
        createBody(c);
    else
        world_.setEnabled(c.body_, true);
    // Code that adds a collider sets its fields next, and a collider enabled again may have been
    // moved or changed while it was out: both are looked at again before the next query or step.
    c.fieldsStale_ = true;
    markDirty(c);
}

// The body is only switched off, so enabling the collider again needs no rebuild. It also keeps
// its place in colliders_.
void Physics::colliderDisabled(Collider& c) {
    if (c.body_) world_.setEnabled(c.body_, false);
}

void Physics::colliderDestroyed(Collider& c, bool tellOthers) {
    // This must come before removeBody(), because the live pairs are found by the body's id.
    if (tellOthers && !closing_ && c.body_) tellExitsOf(c);
    removeBody(c);
    if (c.listed_) {
        // The last collider fills the gap, so removal needs no search: with four listed,
        // destroying the one at index 1 moves the one at index 3 there and updates its listIndex_.
        // When the collider is itself the last, it is assigned to its own slot and then popped.
        Collider* last = colliders_.back();
        colliders_[c.listIndex_] = last;
        last->listIndex_ = c.listIndex_;
        colliders_.pop_back();
        c.listed_ = false;
    }
    // dirty_ holds plain pointers, so an entry left behind would dangle at the next sync().
    if (c.dirty_) {
        std::erase(dirty_, &c);
        c.dirty_ = false;
    }
}

void Physics::markDirty(Collider& c) {
    // The flag keeps a collider from being queued twice, however often it is moved between two
    // syncs.
    if (c.dirty_) return;
    c.dirty_ = true;
    dirty_.push_back(&c);
}

// Builds the body from the collider's present state and records each value in the applied fields,
// which the refresh methods compare against later. Without a shape, body_ stays empty. The caller
// makes sure there is no body already, or the old one would be lost in the world.
void Physics::createBody(Collider& c) {
    Shape shape;
    if (!c.describeShape(shape)) return;
    const Transform& t = c.transform();
    shape.scale = t.lossyScale();
    c.applied_ = shape;
    c.appliedLayer_ = c.object().layer();
    c.appliedTrigger_ = c.isTrigger;

    // A character takes its size from its settings rather than the shape, and never belongs to a
    // Rigidbody.
    if (CharacterController* cc = c.character_) {
        CharacterDesc d;
        d.settings = cc->settings();
        d.enabled = c.isActiveAndEnabled();
        d.layer = c.appliedLayer_;
        d.user = userOf(c);
        d.position = t.position();
        d.name = c.object().name();
        cc->appliedSettings_ = d.settings;
        c.appliedMotion_ = Motion::Kinematic;
        c.rigidbody_ = nullptr;
        c.body_ = world_.addCharacter(d);
        return;
    }

    BodyDesc d;
    d.shape = shape;
    d.trigger = c.isTrigger;
    d.enabled = c.isActiveAndEnabled();
    d.layer = c.appliedLayer_;
    d.user = userOf(c);
    d.position = t.position();
    d.rotation = t.rotation();
    d.name = c.object().name();
    Rigidbody* rb = c.getComponentInParent<Rigidbody>(true);
    // Stored even when null, so that rebuildUnder() can tell when the collider has gained or lost
    // a Rigidbody.
    c.rigidbody_ = rb;
    if (rb) {
        // The first collider on the Rigidbody's own object is the simulated one; the rest ride along.
        Collider* simulated = rb->simulated_.get();
        // Accepting &c as well lets a collider whose body is being rebuilt take its simulated role
        // back.
        if (&rb->object() == &c.object() && (!simulated || simulated == &c)) {
            rb->simulated_ = &c;
            d.motion = rb->isKinematic ? Motion::Kinematic : Motion::Dynamic;
            d.mass = rb->mass;
            d.drag = rb->drag;
            d.angularDrag = rb->angularDrag;
            d.useGravity = rb->useGravity;
            d.freeze = uint8_t(rb->constraints & Freeze::all);
            rb->appliedMass_ = rb->mass;
            rb->appliedDrag_ = rb->drag;
            rb->appliedAngularDrag_ = rb->angularDrag;
            rb->appliedGravity_ = rb->useGravity;
            rb->appliedKinematic_ = rb->isKinematic;
            rb->appliedConstraints_ = rb->constraints;
            // Starting from the pose just given to the world means writeBackBodies() leaves the
            // object alone until the body really moves.
            rb->written_ = {d.position, d.rotation};
        } else {
            d.motion = Motion::Kinematic;
        }
    }
    c.appliedMotion_ = d.motion;
    c.body_ = world_.addBody(d);
    if (d.motion != Motion::Static) c.appliedMotion_ = world_.motion(c.body_); // a mesh stays static
}

void Physics::removeBody(Collider& c) {
    if (!c.body_) return;
    world_.removeBody(c.body_);
    // An empty id marks the collider as having no body, so a second call does nothing and
    // createBody() can run again.
    c.body_ = {};
}

// Bodies are replaced rather than altered, since motion, mass and the simulated role are all
// decided in createBody().
void Physics::rebuildUnder(SceneObject& root) {
    std::vector<Collider*> found;
    root.getComponentsInChildren(found, true);
    for (Collider* c : found) {
        // A collider without a body looks up its Rigidbody when one is created, so it needs
        // nothing here.
        if (!c->body_ || c->character_) continue;
        Rigidbody* rb = c->getComponentInParent<Rigidbody>(true);
        // The Rigidbody is the same but has lost its simulated collider. The first collider
        // rebuilt on its object takes the role, which makes this false for the others there.
        const bool simulatedGone = rb && &rb->object() == &c->object() && !rb->simulated_;
        if (rb == c->rigidbody_.get() && !simulatedGone) continue;
        removeBody(*c);
        createBody(*c);
    }
}

// Public fields are plain variables that announce no change, so each step compares them with what
// was last applied. Disabled colliders are passed over; colliderEnabled() marks them stale for
// when they return.
void Physics::refreshFields() {
    for (std::size_t i = 0; i < colliders_.size(); ++i)
        if (colliders_[i]->isActiveAndEnabled()) refreshCollider(*colliders_[i]);
    for (std::size_t i = 0; i < rigidbodies_.size(); ++i)
        applyRigidbody(*rigidbodies_[i], false);
}

// Pushes shape, trigger and character settings where they differ from the applied ones. Pose,
// scale and layer are left to pushPose() and refreshLayers().
void Physics::refreshCollider(Collider& c) {
    if (CharacterController* cc = c.character_) {
        const CharacterSettings s = cc->settings();
        if (c.body_ && !sameSettings(s, cc->appliedSettings_)) {
            world_.setCharacterSettings(c.body_, s);
            cc->appliedSettings_ = s;
        }
        return;
    }
    Shape shape;
    if (!c.describeShape(shape)) {
        removeBody(c); // a mesh collider that lost its mesh
        return;
    }
    // The shape has only now become available, for instance a mesh set after the collider was
    // enabled.
    if (!c.body_) {
        createBody(c);
        return;
    }
    // Carrying the applied scale over keeps setShape() from resizing the body; a new scale arrives
    // through pushPose().
    shape.scale = c.applied_.scale;
    if (!sameShape(shape, c.applied_)) {
        world_.setShape(c.body_, shape);
        c.applied_ = shape;
    }
    if (c.isTrigger != c.appliedTrigger_) {
        world_.setTrigger(c.body_, c.isTrigger);
        c.appliedTrigger_ = c.isTrigger;
    }
}

void Physics::refreshLayers() {
    for (Collider* c : colliders_)
        if (c->body_ && c->object().layer() != c->appliedLayer_) {
            c->appliedLayer_ = c->object().layer();
            world_.setLayer(c->body_, c->appliedLayer_);
        }
    // Both are remembered because a count alone can mislead: if the old scene stood at 3 changes
    // and the new one also stands at 3, only the scene pointer shows the difference.
    layersSeenScene_ = &engine_.scene();
    layersSeen_ = engine_.scene().layerChanges();
}

void Physics::pushPose(Collider& c) {
    if (!c.body_) return;
    const Transform& t = c.transform();
    if (c.object().layer() != c.appliedLayer_) {
        c.appliedLayer_ = c.object().layer();
        world_.setLayer(c.body_, c.appliedLayer_);
    }
    const Vec3 scale = t.lossyScale();
    // Scale seldom changes, so the shape or the settings are sent again only when it does, while
    // the pose goes out on each call.
    if (scale != c.applied_.scale) {
        c.applied_.scale = scale;
        if (CharacterController* cc = c.character_) {
            cc->appliedSettings_ = cc->settings();
            world_.setCharacterSettings(c.body_, cc->appliedSettings_);
        } else {
            world_.setShape(c.body_, c.applied_);
        }
    }
    world_.setPose(c.body_, t.position(), t.rotation());
}

void Physics::sync() {
    if (!dirty_.empty()) {
        // The size is read on every turn, so a collider queued during the loop is still handled
        // before the list is cleared.
        for (std::size_t i = 0; i < dirty_.size(); ++i) {
            Collider* c = dirty_[i];
            // Cleared before the work, so that a change made during it can queue the collider
            // again.
            c->dirty_ = false;
            // Fields go first: this may create the body that pushPose() needs. An inactive
            // collider can drop the mark, since colliderEnabled() sets it again.
            if (c->fieldsStale_) {
                c->fieldsStale_ = false;
                if (c->isActiveAndEnabled()) refreshCollider(*c);
            }
            pushPose(*c);
        }
        dirty_.clear();
    }
    const Scene& scene = engine_.scene();
    if (&scene != layersSeenScene_ || scene.layerChanges() != layersSeen_) refreshLayers();
}

// writing_ names the body only while the transform is being set, so that whatever the write sets
// off can tell it from a move made by other code. A null rotation leaves the object's rotation as
// it is.
void Physics::writeBack(Collider& c, Vec3 position, const Quat* rotation) {
    writing_ = c.body_;
    if (rotation)
        c.transform().setPositionAndRotation(position, *rotation);
    else
        c.transform().setPosition(position);
    writing_ = {};
}

// The cache holds weak references, so the triangles live only as long as someone uses them, and a
// later request builds them again.
std::shared_ptr<const TriangleMesh> Physics::triangles(const MeshDesc& mesh) {
    for (MeshEntry& e : meshes_)
        if (e.desc == &mesh)
            if (auto shared = e.mesh.lock()) return shared;
    // Reached only when nothing could be shared. Dropping dead entries here keeps the list from
    // growing and leaves one entry per mesh.
    std::erase_if(meshes_, [&](const MeshEntry& e) { return e.desc == &mesh || e.mesh.expired(); });
    auto made = std::make_shared<const TriangleMesh>(triangleMeshOf(mesh));
    meshes_.push_back({&mesh, made});
    return made;
}

// ---- rigid bodies ----

void Physics::rigidbodyEnabled(Rigidbody& rb) {
    if (!rb.listed_) {
        rb.listed_ = true;
        rigidbodies_.push_back(&rb);
    }
    // A Rigidbody added at run time takes over the colliders below it.
    rebuildUnder(rb.object());
}

void Physics::rigidbodyDestroyed(Rigidbody& rb) {
    if (rb.listed_) {
        std::erase(rigidbodies_, &rb);
        rb.listed_ = false;
    }
    // Its colliders become static, unless they are going with it.
    if (!rb.object().destroyed() && !closing_) rebuildUnder(rb.object());
}

// Sends only the values that differ from the applied ones, or all of them with `force`. Without a
// body nothing is recorded, so the differences remain for a later call.
void Physics::applyRigidbody(Rigidbody& rb, bool force) {
    const BodyId body = rb.body();
    if (!body) return;
    if (force || rb.mass != rb.appliedMass_) {
        world_.setMass(body, rb.mass);
        rb.appliedMass_ = rb.mass;
    }
    if (force || rb.drag != rb.appliedDrag_ || rb.angularDrag != rb.appliedAngularDrag_) {
        world_.setDrag(body, rb.drag, rb.angularDrag);
        rb.appliedDrag_ = rb.drag;
        rb.appliedAngularDrag_ = rb.angularDrag;
    }
    if (force || rb.useGravity != rb.appliedGravity_) {
        world_.setUseGravity(body, rb.useGravity);
        rb.appliedGravity_ = rb.useGravity;
    }
    if (force || rb.constraints != rb.appliedConstraints_) {
        world_.setFreeze(body, uint8_t(rb.constraints & Freeze::all));
        rb.appliedConstraints_ = rb.constraints;
    }
    if (force || rb.isKinematic != rb.appliedKinematic_) {
        Collider& c = *rb.simulated();
        // A static body, such as a mesh, is left static unless forced. The flag below is recorded
        // either way, so this is not tried again each step.
        if (c.appliedMotion_ != Motion::Static || force) {
            world_.setMotion(body, rb.isKinematic ? Motion::Kinematic : Motion::Dynamic);
            // Read back because the world may keep a motion other than the one asked for.
            c.appliedMotion_ = world_.motion(body);
        }
        rb.appliedKinematic_ = rb.isKinematic;
        // The pose at the switch counts as already written, so only later movement reaches the
        // object.
        rb.written_ = world_.pose(body);
    }
}

void Physics::writeBackBodies() {
    for (std::size_t i = 0; i < rigidbodies_.size(); ++i) {
        Rigidbody& rb = *rigidbodies_[i];
        Collider* c = rb.simulated();
        // Only dynamic bodies drive their objects. For kinematic ones the object leads, and its
        // pose goes the other way through pushPose().
        if (!c || !c->body_ || c->appliedMotion_ != Motion::Dynamic || !world_.isEnabled(c->body_)) continue;
        const Pose pose = world_.pose(c->body_);
        if (pose == rb.written_) continue; // asleep or resting
        rb.written_ = pose;
        writeBack(*c, pose.position, &pose.rotation);
    }
}

// ---- the step ----

void Physics::fixedStep() {
    // The order matters: fields and poses must be in the world before it steps, and the objects
    // must have their new poses before callbacks run, so that these see the result of the step.
    refreshFields();
    sync();
    world_.step(Time::kFixedStep);
    writeBackBodies();
    world_.takeEvents(events_);
    for (std::size_t i = 0; i < events_.size(); ++i)
        dispatch(events_[i]);
}

void Physics::sceneClosing(Scene&) {
    // The scene's colliders go without telling each other.
    closing_ = true;
    // Pairs of the closing scene must not be matched against bodies of the next one.
    livePairs_.clear();
}

// ---- queries ----

std::optional<RayHit> Physics::toRayHit(const std::optional<RaycastHit>& hit) const {
    if (!hit) return std::nullopt;
    // A body that is not a collider's makes the query report no hit; nothing further along the ray
    // is looked for.
    Collider* c = colliderOf(hit->user);
    if (!c) return std::nullopt;
    return RayHit{c, &c->object(), hit->point, hit->normal, hit->distance};
}

// Only sync() runs here, not refreshFields(). A radius changed on a collider that was already
// enabled is therefore seen after the next step, while a new pose or layer is seen at once.
std::optional<RayHit> Physics::raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t mask) {
    sync();
    return toRayHit(world_.raycast(origin, direction, maxDistance, mask));
}

std::optional<RayHit> Physics::linecast(Vec3 from, Vec3 to, uint32_t mask) {
    sync();
    return toRayHit(world_.linecast(from, to, mask));
}

std::optional<RayHit> Physics::sphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                          uint32_t mask) {
    sync();
    return toRayHit(world_.sphereCast(origin, radius, direction, maxDistance, mask));
}

void Physics::overlapSphere(Vec3 center, float radius, std::vector<Collider*>& out, uint32_t mask) {
    sync();
    out.clear();
    world_.overlapSphere(center, radius, overlapScratch_, mask);
    // Bodies without the collider mark are left out, so `out` may hold fewer entries than the
    // world found.
    for (BodyId id : overlapScratch_)
        if (Collider* c = colliderOf(world_.userValue(id))) out.push_back(c);
}

std::optional<WorldPick> Physics::Picker::pick(const Ray& ray, float maxDistance) {
    physics->sync();
    // Calls the world directly because raycast() has no way to ask for triggers.
    const auto hit = physics->world_.raycast(ray.origin, ray.direction, maxDistance, kDefaultQueryMask,
                                             QueryTriggers::Hit);
    if (!hit) return std::nullopt;
    Collider* c = colliderOf(hit->user);
    if (!c) return std::nullopt;
    return WorldPick{&c->object(), hit->point, hit->distance};
}

} // namespace gloam
