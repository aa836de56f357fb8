#pragma once
// The physics service, engine().physics(): the world of the current scene's colliders, stepped
// once per fixed step, with its callbacks, queries and pointer picking, and the navmesh baked from
// walkable colliders when a scene loads.
//
// The fixed step: poses written by code and fields changed since the last step are pushed, the
// world steps 0.02 s, dynamic bodies write their poses back to their objects, then the step's
// contacts are told to the components:
//   - triggers: onTriggerEnter/Stay/Exit on every component of both objects, each given the other
//     side's collider;
//   - collisions: onCollisionEnter/Stay/Exit on both, each given a Collision about the other side.
// A collider on a child of a Rigidbody tells the Rigidbody's object as well. Callbacks reach
// every component of the object, enabled or not, unless it or its object is being destroyed
// (enter and stay also need the object active). Pairs exist only when a side moves (a Rigidbody or
// a CharacterController). A side that is disabled or deactivated exits at the next step; one that
// is destroyed exits as it is destroyed, at the end of the frame, so the other side still gets its
// collider (nothing is told while a scene closes).
//
// Queries see every pose and layer written so far, stepped or not, and never hit trigger volumes.
// Pointer picking does hit them (a puzzle's grip is often a trigger), and skips layer 2 as queries
// do by default.

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/core/handle.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/physics/physics_world.h"
#include "platform/ui/pointer.h"

namespace gloam {

class CharacterController;
class Collider;
class Engine;
class Rigidbody;
class Scene;
class SceneObject;
struct ContactEvent;
struct MeshDesc;

struct RayHit {
    Collider* collider = nullptr;
    SceneObject* object = nullptr; // the collider's object
    Vec3 point;
    Vec3 normal;
    float distance = 0;
};

class Physics : public EngineSystem {
  public:
    explicit Physics(Engine& engine);
    ~Physics() override;
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    // The first hit along the ray; a ray that starts inside a collider does not hit it.
    std::optional<RayHit> raycast(Vec3 origin, Vec3 direction, float maxDistance = INFINITY,
                                  uint32_t mask = kDefaultQueryMask);
    std::optional<RayHit> linecast(Vec3 from, Vec3 to, uint32_t mask = kDefaultQueryMask);
    // The hit's point is where the sphere touches; distance is how far its centre went.
    std::optional<RayHit> sphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance = INFINITY,
                                     uint32_t mask = kDefaultQueryMask);
    // The colliders touching the sphere, into `out` (cleared first).
    void overlapSphere(Vec3 center, float radius, std::vector<Collider*>& out,
                       uint32_t mask = kDefaultQueryMask);

    // How navmeshes are baked from walkable colliders (agent size, cells).
    void setNavBuildSettings(const NavBuildSettings& settings) { navSettings_ = settings; }
    const NavBuildSettings& navBuildSettings() const { return navSettings_; }
    // Bakes the current scene's navmesh from its walkable colliders now and hands it to
    // navigation (for scenes built in code); false, with the reason in the log, when it fails.
    bool bakeNavMesh();

    // Brings the world up to date with what code wrote: poses and layers. Every step and query
    // does this first; cheap when nothing changed.
    void sync();

    PhysicsWorld& world() { return world_; }
    // A content mesh's triangles, shared by every collider that uses the mesh.
    std::shared_ptr<const TriangleMesh> triangles(const MeshDesc& mesh);
    // The collider behind a body of this world, or null.
    static Collider* colliderOf(uint64_t userValue);

    void fixedStep() override;
    void sceneClosing(Scene& scene) override;
    std::function<void()> prepareScene(Scene& next) override;

  private:
    friend class Collider;
    friend class Rigidbody;
    friend class CharacterController;
    struct Picker : WorldPicker {
        Physics* physics = nullptr;
        std::optional<WorldPick> pick(const Ray& ray, float maxDistance) override;
    };
    // A pair in contact, as the callbacks were told, so that a collider that is destroyed can exit.
    struct LivePair {
        BodyId a, b;
        bool trigger = false;
        Vec3 point, normal, relativeVelocity; // as it entered, normal towards a
    };
    struct NavBake;

    // Colliders (physics.cpp).
    void colliderEnabled(Collider& c);
    void colliderDisabled(Collider& c);
    void colliderDestroyed(Collider& c, bool tellOthers);
    void markDirty(Collider& c);
    void createBody(Collider& c);
    void removeBody(Collider& c);
    void rebuildUnder(SceneObject& root); // colliders whose rigid body may have changed
    void refreshFields();
    void refreshCollider(Collider& c);
    void refreshLayers();
    void pushPose(Collider& c);
    void writeBack(Collider& c, Vec3 position, const Quat* rotation);
    // Rigid bodies (physics.cpp).
    void rigidbodyEnabled(Rigidbody& rb);
    void rigidbodyDestroyed(Rigidbody& rb);
    void applyRigidbody(Rigidbody& rb, bool force);
    void writeBackBodies();

    // Callbacks (physics_events.cpp).
    void dispatch(const ContactEvent& e);
    void tellExitsOf(Collider& dying);
    void notePair(const ContactEvent& e);

    // Navmesh baking (physics_navmesh.cpp).
    void applyBakedMesh(Scene& scene);

    std::optional<RayHit> toRayHit(const std::optional<RaycastHit>& hit) const;

    Engine& engine_;
    PhysicsWorld world_;
    Picker picker_;
    std::vector<Collider*> colliders_; // every collider with a body or waiting for a shape
    std::vector<Collider*> dirty_;
    std::vector<Rigidbody*> rigidbodies_;
    std::vector<ContactEvent> events_;
    std::vector<LivePair> livePairs_;
    std::vector<BodyId> overlapScratch_;
    std::vector<AnyRef> receivers_; // components being told about a contact
    BodyId writing_;                // the body whose pose is being written back to its object
    const Scene* layersSeenScene_ = nullptr;
    std::uint64_t layersSeen_ = 0;
    bool closing_ = false;
    NavBuildSettings navSettings_;
    std::vector<std::shared_ptr<NavBake>> bakes_; // for scenes being loaded
    struct MeshEntry {
        const MeshDesc* desc;
        std::weak_ptr<const TriangleMesh> mesh;
    };
    std::vector<MeshEntry> meshes_;
};

} // namespace gloam
