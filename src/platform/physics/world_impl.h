#pragma once
// Inside the physics world: the body table and the Bullet objects behind it, shared by the .cpp files
// of this folder. Bullet types are only forward-declared here so that no header of ours pulls Bullet in;
// every .cpp that includes this one includes Bullet itself.

#include "platform/physics/physics_world.h"
#include "platform/physics/query_tree.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class btCollisionObject;
class btCollisionShape;
class btCollisionDispatcher;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btQuaternion;
class btRigidBody;
class btSequentialImpulseConstraintSolver;
class btTriangleIndexVertexArray;
class btVector3;
struct btBroadphaseProxy;
struct btDbvtBroadphase;
struct btOverlapFilterCallback;

namespace gloam {

// Conversions; templates so that they compile where Bullet's types are complete.
template <class V> inline Vec3 toVec3(const V& v) {
    return {float(v.x()), float(v.y()), float(v.z())};
}
template <class Q> inline Quat toQuat(const Q& q) {
    return {float(q.x()), float(q.y()), float(q.z()), float(q.w())};
}
template <class V = btVector3> inline V toBt(Vec3 v) {
    return V(v.x, v.y, v.z);
}
template <class Q = btQuaternion> inline Q toBt(Quat q) {
    return Q(q.x, q.y, q.z, q.w);
}

// Bits kept in each Bullet object's second user index, read by the pair filter and the queries.
namespace bodybits {
inline constexpr int moves = 1 << 0; // kinematic, dynamic or a character: takes part in contacts
inline constexpr int trigger = 1 << 1;
inline constexpr int character = 1 << 2;
inline constexpr int dynamicSolid = 1 << 3; // needs Bullet to push it back
} // namespace bodybits

inline bool isFinite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
inline bool isFinite(Quat q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// Contact closer than this counts as touching for solid pairs (Bullet keeps points a little apart).
inline constexpr float kContactOffset = 0.01f;

struct CharacterState {
    CharacterSettings settings;
    bool grounded = false;
    CollisionFlags flags = kCollidedNone;
    Vec3 movedThisStep;
    Vec3 velocity;
};

struct BodyRecord {
    uint32_t generation = 1;
    bool live = false;
    bool enabled = true;
    bool inWorld = false;
    bool trigger = false;
    Motion motion = Motion::Static;
    int layer = 0;
    uint64_t user = 0;
    ShapeType shapeType = ShapeType::Box;
    Vec3 offset;         // the collider's centre in the object's frame, scaled
    Vec3 velocityBefore; // entering the last step, when its contacts were found
    mutable int treeItem = -1; // in the query tree, which is kept up to date by const queries
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    uint8_t freeze = Freeze::none;
    std::string name;
    std::unique_ptr<CharacterState> character;
    // Declared in the order they depend on each other, so they are destroyed body first.
    std::vector<float> meshVertices;
    std::vector<int> meshIndices;
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btRigidBody> body;

    BodyRecord();
    ~BodyRecord();
    BodyRecord(BodyRecord&&) noexcept;
    BodyRecord& operator=(BodyRecord&&) noexcept;

    bool isCharacter() const { return character != nullptr; }
    bool moves() const { return isCharacter() || motion != Motion::Static; }
    std::string label() const;
};

// Settings checked on the way in: out-of-range values are replaced, with a warning naming the body.
int validLayer(int layer, const BodyRecord& rec);
float validMass(float mass, const BodyRecord& rec);

// How near a round shape is to one body: the gap between their surfaces (negative when they overlap).
struct Touch {
    const btCollisionObject* other = nullptr;
    float distance = 0;
    Vec3 point;  // on the body
    Vec3 normal; // from the body towards the shape
};

// A capsule's or sphere's core: a segment along world y through its centre, and the radius around it.
struct RoundShape {
    float halfSegment = 0; // half the distance between the cap centres; 0 for a sphere
    float radius = 0;
};

// What a sweep or touch test may meet: layer bits, triggers or not, one body to pass through (the
// sweeper's own).
struct SweepFilter {
    uint32_t layers = kAllLayers;
    QueryTriggers triggers = QueryTriggers::Ignore;
    const btCollisionObject* ignore = nullptr;
    bool skipStartingOverlaps = false; // else a body touched at the start blocks a move into it
};

struct SweepHit {
    bool hit = false;
    float distance = 0; // travelled before touching
    Vec3 normal;        // of the surface touched, towards the swept shape
    Vec3 point;         // on that surface
    const btCollisionObject* object = nullptr;
};

// One pair in contact during a step.
struct ContactPair {
    BodyId a, b;
    uint64_t userA = 0, userB = 0;
    bool trigger = false;
    Vec3 point, normal, relativeVelocity;
};

struct PhysicsWorld::Impl {
    Impl();
    ~Impl();

    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    std::unique_ptr<btOverlapFilterCallback> pairFilter;
    std::array<uint32_t, kLayerCount> layerMasks;
    Vec3 gravity{0.0f, -9.81f, 0.0f};
    float dampingDt = 0.02f;

    std::vector<BodyRecord> bodies;
    std::vector<uint32_t> freeSlots;

    std::vector<ContactPair> previousPairs, currentPairs;
    std::vector<ContactEvent> events;
    std::vector<Touch> touchScratch;

    BodyRecord* find(BodyId id);
    const BodyRecord* find(BodyId id) const;
    BodyRecord* findCharacter(BodyId id, const char* what);
    BodyId idOf(uint32_t slot) const { return {slot, bodies[slot].generation}; }

    // physics_world.cpp
    BodyRecord& allocate();
    void link(BodyRecord& rec);
    void unlink(BodyRecord& rec);
    void applyMotion(BodyRecord& rec);
    void applyDamping(BodyRecord& rec);
    void place(BodyRecord& rec, Vec3 position, Quat rotation);

    // body_shapes.cpp: builds rec.shape (and mesh data) from `shape`; rec.offset and rec.shapeType too.
    void buildShape(BodyRecord& rec, const Shape& shape);
    void buildCharacterShape(BodyRecord& rec);

    // character_motor.cpp
    CollisionFlags moveCharacter(BodyRecord& rec, Vec3 motion);

    // contact_events.cpp
    void collectContacts();
    void emitEvents();

    // tree_trace.cpp. Walks the query tree along a ray, nearest boxes first, calling `visit` for each
    // body whose box (grown by `extent` each way) the ray enters before `reach`. The visitor may
    // shorten `reach` as it finds hits, which prunes the rest of the walk.
    using LeafVisitor = void (*)(void* context, const btBroadphaseProxy* proxy, float& reach);
    void traceTree(Vec3 origin, Vec3 direction, Vec3 extent, float& reach, LeafVisitor visit,
                   void* context) const;
    void markMoved(const BodyRecord& rec);
    void refreshQueryTree() const;
    mutable QueryTree queryTree;
    mutable std::vector<QueryTree::Item> treeItems;
    mutable bool queryTreeStale = true;     // bodies joined or left
    mutable bool queryTreeMovedAll = false; // a step moved bodies
    mutable std::vector<uint32_t> movedSlots;

    // round_sweeps.cpp. A sweep moves `shape` centred at `from` by `delta` to the first body it meets.
    SweepHit sweep(RoundShape shape, Vec3 from, Vec3 delta, const SweepFilter& filter) const;
    // Every body within `range` of `shape` centred at `centre`, in broadphase order, into `out`.
    void findTouches(RoundShape shape, Vec3 centre, float range, const SweepFilter& filter,
                     std::vector<Touch>& out) const;
    static RoundShape characterShape(const CharacterSettings& s);

    // queries.cpp; `direction` is a unit vector.
    std::optional<RaycastHit> castRay(Vec3 origin, Vec3 direction, float length, uint32_t mask,
                                      QueryTriggers triggers) const;
};

} // namespace gloam
