#pragma once
// A rigid body: makes the colliders of its object and of its descendants move.
//
// The first collider on the Rigidbody's own object is simulated (dynamic, or kinematic while
// `isKinematic`) with this component's mass, drag, gravity and constraints; after every physics
// step a dynamic body writes its pose back to the object. Further colliders on the object and
// colliders on descendants ride along kinematically, so they push, touch and trigger, and their
// contacts are reported to this object too. A Rigidbody without a collider of its own simulates
// nothing (its velocity reads zero).
//
// Kinematic bodies follow their object as code moves it. Field changes take effect at the next
// physics step; setKinematic and the velocity setters act at once.

#include "platform/core/component.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_types.h"

namespace gloam {

class Collider;

// Bits of Rigidbody::constraints, authored as their sum (a frozen rotation is 56).
struct RigidbodyConstraints {
    static constexpr int none = 0;
    static constexpr int freezePositionX = Freeze::positionX; // 1
    static constexpr int freezePositionY = Freeze::positionY; // 2
    static constexpr int freezePositionZ = Freeze::positionZ; // 4
    static constexpr int freezeRotationX = Freeze::rotationX; // 8
    static constexpr int freezeRotationY = Freeze::rotationY; // 16
    static constexpr int freezeRotationZ = Freeze::rotationZ; // 32
    static constexpr int freezePosition = Freeze::position;   // 7
    static constexpr int freezeRotation = Freeze::rotation;   // 56
    static constexpr int freezeAll = Freeze::all;             // 63
};

class Rigidbody : public Component {
  public:
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    int constraints = RigidbodyConstraints::none; // world axes

    // Switches between simulated and kinematic now (a held board let go falls).
    void setKinematic(bool kinematic);
    Vec3 velocity() const;
    void setVelocity(Vec3 velocity);
    // Degrees per second about each world axis.
    Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 degreesPerSecond);
    // The body's pose (the object's, once written back); setting them moves the object.
    Vec3 position() const;
    Quat rotation() const;
    void setPosition(Vec3 position);
    void setRotation(Quat rotation);

    ~Rigidbody() override;
    void onEnable() override;
    void onDestroy() override;

    // For the engine: the simulated collider, or null.
    Collider* simulated() const { return simulated_.get(); }

  private:
    friend class Physics;
    BodyId body() const;

    Ref<Collider> simulated_;
    bool listed_ = false;
    // What the body was last given, to notice fields changed by code.
    float appliedMass_ = 1.0f, appliedDrag_ = 0.0f, appliedAngularDrag_ = 0.05f;
    bool appliedGravity_ = true, appliedKinematic_ = false;
    int appliedConstraints_ = 0;
    Pose written_; // the pose last written to the object
};

} // namespace gloam
