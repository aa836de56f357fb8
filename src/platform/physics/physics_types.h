#pragma once
// Plain types of the physics world: body ids, shapes, body and character settings, query hits and
// contact events. Nothing here knows about scene objects or components; the component side keeps its
// own handle in each body's user value.

#include "platform/core/math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace gloam {

// A body of a PhysicsWorld: its slot plus the generation the slot had when the body was made, so the id
// of a removed body never reaches the slot's next tenant. The default id is null.
struct BodyId {
    uint32_t index = 0;
    uint32_t generation = 0;

    constexpr bool isNull() const { return generation == 0; }
    constexpr explicit operator bool() const { return generation != 0; }
    constexpr bool operator==(const BodyId&) const = default;
};

inline constexpr int kLayerCount = 32;
inline constexpr uint32_t kAllLayers = 0xffffffffu;
// Layer 2 is left out of queries unless a mask names it.
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr uint32_t kDefaultQueryMask = kAllLayers & ~(1u << kIgnoreRaycastLayer);

// Triangles for a static mesh collider, three indices each. A triangle faces the side from which its
// vertices run clockwise; rays hit it from that side only.
struct TriangleMesh {
    std::vector<Vec3> vertices;
    std::vector<uint32_t> indices;
};

enum class ShapeType : uint8_t { Box, Sphere, Capsule, Mesh };

// A collider's shape in its object's local space. `scale` is the object's scale: boxes and meshes
// scale per axis, a sphere by the largest axis, a capsule's radius by the larger of x and z and its
// height by y. The centre is scaled with the object too. A mesh has no inside: as a trigger volume it
// notices bodies crossing its surface, not bodies wholly within it.
struct Shape {
    ShapeType type = ShapeType::Box;
    Vec3 halfExtents{0.5f, 0.5f, 0.5f};       // box
    float radius = 0.5f;                      // sphere, capsule
    float height = 2.0f;                      // capsule: total height along local y, caps included
    std::shared_ptr<const TriangleMesh> mesh; // mesh
    Vec3 center;
    Vec3 scale = Vec3::one();

    static Shape box(Vec3 halfExtents, Vec3 center = {});
    static Shape sphere(float radius, Vec3 center = {});
    static Shape capsule(float radius, float height, Vec3 center = {});
    static Shape triangleMesh(std::shared_ptr<const TriangleMesh> mesh);
};

// Static: never moves by itself (setPose still places it). Kinematic: moved only by setPose, pushes
// dynamic bodies. Dynamic: simulated. A mesh collider is always static.
enum class Motion : uint8_t { Static, Kinematic, Dynamic };

// Axes a dynamic body may not move along or turn about, world axes, as bits.
struct Freeze {
    static constexpr uint8_t none = 0;
    static constexpr uint8_t positionX = 1 << 0, positionY = 1 << 1, positionZ = 1 << 2;
    static constexpr uint8_t rotationX = 1 << 3, rotationY = 1 << 4, rotationZ = 1 << 5;
    static constexpr uint8_t position = positionX | positionY | positionZ;
    static constexpr uint8_t rotation = rotationX | rotationY | rotationZ;
    static constexpr uint8_t all = position | rotation;
};

struct BodyDesc {
    Shape shape;
    Motion motion = Motion::Static;
    // A trigger volume tracks overlaps only: no collision response, never hit by queries.
    bool trigger = false;
    bool enabled = true;
    int layer = 0;     // 0-31
    uint64_t user = 0; // opaque here; handed back in hits and events
    Vec3 position;
    Quat rotation;
    // Rigid bodies only. Drag takes v *= 1 / (1 + drag * dt) off the velocity each step.
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    uint8_t freeze = Freeze::none;
    std::string name; // names the body in messages
};

struct CharacterSettings {
    float radius = 0.5f;
    float height = 2.0f; // total, caps included
    Vec3 center;         // capsule centre relative to the position, world axes (the capsule stays upright)
    float stepOffset = 0.3f;
    float slopeLimit = 45.0f; // degrees; steeper surfaces act as walls
    float skinWidth = 0.01f;  // gap kept between the capsule and what it touches
};

struct CharacterDesc {
    CharacterSettings settings;
    bool enabled = true;
    int layer = 0;
    uint64_t user = 0;
    Vec3 position;
    std::string name;
};

// What a character's move touched, as bits.
using CollisionFlags = uint8_t;
inline constexpr CollisionFlags kCollidedNone = 0;
inline constexpr CollisionFlags kCollidedSides = 1 << 0;
inline constexpr CollisionFlags kCollidedAbove = 1 << 1;
inline constexpr CollisionFlags kCollidedBelow = 1 << 2;

struct RaycastHit {
    BodyId body;
    uint64_t user = 0;
    Vec3 point;
    Vec3 normal;
    float distance = 0;
};

// Queries ignore trigger volumes unless asked (pointer picking wants them).
enum class QueryTriggers : uint8_t { Ignore, Hit };

struct Bounds {
    Vec3 min;
    Vec3 max;
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
};

enum class ContactType : uint8_t {
    TriggerEnter,
    TriggerStay,
    TriggerExit,
    CollisionEnter,
    CollisionStay,
    CollisionExit
};

// One pair's news after a step. For trigger events `a` is the trigger volume (the lower slot if both
// are). For collisions `a` is the lower slot, `normal` points from b towards a, `relativeVelocity` is
// a's velocity minus b's, and an exit repeats the pair's last contact.
struct ContactEvent {
    ContactType type = ContactType::TriggerEnter;
    BodyId a, b;
    uint64_t userA = 0, userB = 0;
    Vec3 point;
    Vec3 normal;
    Vec3 relativeVelocity;
};

} // namespace gloam
