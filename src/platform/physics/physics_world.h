#pragma once
// The physics world: colliders, trigger volumes, rigid bodies and capsule characters, stepped at a
// fixed rate, with ray, sphere and line casts. Bodies are named by BodyId; a stale or null id is
// ignored (getters return defaults), so a component that outlives its body never crashes.
//
// The frame drives it like this: push poses written by code (setPose), move characters, step(dt),
// then drain contact events. Queries see every pose set so far, stepped or not.
//
// Contact events cover pairs where at least one side is a kinematic or dynamic body or a character.
// Each step gives, per pair in contact, enter (first step), stay (every later step) or exit (the step
// after contact ends). A body that is disabled or removed leaves its pairs at the next step, with an
// exit carrying the ids and user values it had. Events come out sorted by the pair's slots. Solid
// bodies touch within 1 cm; a character touches what is within twice its skin width (so it touches
// the floor it stands on) and is in a trigger volume when its capsule overlaps it.

#include "platform/physics/physics_types.h"

#include <memory>
#include <optional>
#include <vector>

namespace gloam {

class PhysicsWorld {
  public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // World settings. Gravity defaults to (0, -9.81, 0); every layer collides with every layer.
    void setGravity(Vec3 gravity);
    Vec3 gravity() const;
    void setLayersCollide(int layerA, int layerB, bool collide);
    bool layersCollide(int layerA, int layerB) const;

    // Bodies of every kind, characters included.
    BodyId addBody(const BodyDesc& desc);
    void removeBody(BodyId id);
    bool contains(BodyId id) const;
    // A disabled body is out of queries, contacts and the simulation; it keeps its settings.
    void setEnabled(BodyId id, bool enabled);
    bool isEnabled(BodyId id) const;
    // Places the object's pose (the collider's centre offset is added here). Characters keep upright.
    void setPose(BodyId id, Vec3 position, Quat rotation);
    Pose pose(BodyId id) const;
    void setShape(BodyId id, const Shape& shape);
    void setLayer(BodyId id, int layer);
    int layer(BodyId id) const;
    void setTrigger(BodyId id, bool trigger);
    bool isTrigger(BodyId id) const;
    uint64_t userValue(BodyId id) const;
    // The collider's world-space box.
    Bounds bounds(BodyId id) const;

    // Rigid bodies. Switching Kinematic to Dynamic at run time lets a held body fall.
    void setMotion(BodyId id, Motion motion);
    Motion motion(BodyId id) const;
    void setMass(BodyId id, float mass);
    void setUseGravity(BodyId id, bool useGravity);
    void setFreeze(BodyId id, uint8_t freeze);
    void setDrag(BodyId id, float drag, float angularDrag);
    void setVelocity(BodyId id, Vec3 velocity);
    Vec3 velocity(BodyId id) const;
    // Degrees per second about each world axis.
    void setAngularVelocity(BodyId id, Vec3 degreesPerSecond);
    Vec3 angularVelocity(BodyId id) const;

    // Characters: upright capsules moved only by moveCharacter (or placed by setPose). They slide along
    // walls, climb steps up to stepOffset, treat slopes steeper than slopeLimit as walls and never pass
    // through a collider, however fast they move.
    BodyId addCharacter(const CharacterDesc& desc);
    CollisionFlags moveCharacter(BodyId id, Vec3 motion);
    // Touching ground below after the last move.
    bool isGrounded(BodyId id) const;
    CollisionFlags lastMoveFlags(BodyId id) const;
    // Distance moved by moveCharacter over the last step, per second.
    Vec3 characterVelocity(BodyId id) const;
    void setCharacterSettings(BodyId id, const CharacterSettings& settings);
    CharacterSettings characterSettings(BodyId id) const;

    // One fixed step of dt seconds, then this step's contact events are appended.
    void step(float dt);
    // Hands over the events since the last call: `out` is cleared and swapped with the world's buffer,
    // so two buffers take turns and steady state allocates nothing.
    void takeEvents(std::vector<ContactEvent>& out);

    // Queries. Disabled bodies are never hit; trigger volumes only if asked; bodies whose layer is not
    // in `mask` are skipped. A ray, line or sphere that starts inside a collider does not hit it.
    std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance = INFINITY,
                                      uint32_t mask = kDefaultQueryMask,
                                      QueryTriggers triggers = QueryTriggers::Ignore) const;
    std::optional<RaycastHit> linecast(Vec3 from, Vec3 to, uint32_t mask = kDefaultQueryMask,
                                       QueryTriggers triggers = QueryTriggers::Ignore) const;
    // The hit's point is where the sphere touches the collider; distance is how far its centre went.
    std::optional<RaycastHit> sphereCast(Vec3 origin, float radius, Vec3 direction,
                                         float maxDistance = INFINITY, uint32_t mask = kDefaultQueryMask,
                                         QueryTriggers triggers = QueryTriggers::Ignore) const;
    // Bodies touching the sphere, into `out` (cleared first), in slot order.
    void overlapSphere(Vec3 center, float radius, std::vector<BodyId>& out, uint32_t mask = kDefaultQueryMask,
                       QueryTriggers triggers = QueryTriggers::Ignore) const;

    struct Impl;

  private:
    std::unique_ptr<Impl> impl_;
};

} // namespace gloam
