#pragma once
// Colliders: a scene object's shape in the physics world. A collider is a body of the world while
// it is enabled and its object is active (disabling either takes the body out, so its contacts
// exit). It is static unless the object or an ancestor has a Rigidbody; see rigidbody.h for how
// such colliders move. The body's layer is the object's layer.
//
// Fields written by code (size, radius, centre, isTrigger) take effect at the next physics step,
// or at the next query for a collider just added or enabled again (so fields set right after
// addComponent count at once). Poses and layers written by code are seen by the next step, the
// next query and the next character move.

#include "platform/core/component.h"
#include "platform/physics/physics_types.h"

namespace gloam {

class CharacterController;
class Physics;
class Rigidbody;
struct NavGeometry;

class Collider : public Component {
  public:
    bool isTrigger = false;
    Vec3 center;           // in the object's local space, scaled with it
    bool walkable = false; // part of the geometry the scene's navmesh is baked from

    ~Collider() override;

    // The collider's box in world space (a point at the object's position while it has no body).
    Bounds bounds() const;
    // The Rigidbody on this object or the nearest ancestor, or null for a static collider.
    Rigidbody* attachedRigidbody() const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void onTransformChanged() override;

    // For the engine: the shape in the object's local space, without the object's scale, or
    // false when there is none (a mesh collider without a mesh).
    virtual bool describeShape(Shape& out) const = 0;
    // Adds this collider's solid, in world space, to navmesh geometry.
    virtual void addNavGeometry(NavGeometry& out) const;
    BodyId bodyId() const { return body_; }

  private:
    friend class Physics;

    BodyId body_;
    // What the body was last given, to notice fields changed by code.
    Shape applied_;
    bool appliedTrigger_ = false;
    int appliedLayer_ = 0;
    Motion appliedMotion_ = Motion::Static;
    Ref<Rigidbody> rigidbody_;                 // the one the body follows, as found when it was made
    CharacterController* character_ = nullptr; // this, when it is one
    bool listed_ = false;                      // in the physics' list of colliders, at listIndex_
    std::size_t listIndex_ = 0;
    bool dirty_ = false;       // moved by code since the last push
    bool fieldsStale_ = false; // fields to look at with the next push
};

} // namespace gloam
