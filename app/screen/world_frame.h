#pragma once
// What the main camera sees of the world this frame, ready for a graphics library: the camera's
// matrices and clear colour, the fog, the ambient light, the nearest lights, and one item per
// primitive of every visible object that has an enabled Renderer.
//
// An object's shape is, in this order: the mesh a component of it names in a field "mesh";
// its collider (BoxCollider size, SphereCollider radius, CapsuleCollider radius and height, each
// with its centre); otherwise a unit box, so that the object's scale is its size. Its colour is
// its material's, or the Renderer's own colour when it has no material.

#include <cstdint>
#include <vector>

#include "platform/content/asset_catalogue.h"
#include "platform/core/math.h"
#include "platform/render/light.h"
#include "platform/render/render_settings.h"
#include "screen/mat4.h"

namespace gloam {
class Engine;
}

namespace gloam::app {

// Unit primitives: a box from -0.5 to 0.5, a sphere of diameter 1, a cylinder of diameter 1 and
// height 1 along y, a plane of 1×1 in x and z facing up; or the triangles of a mesh.
enum class Primitive : std::uint8_t { Box, Sphere, Cylinder, Plane, Triangles };

struct WorldItem {
    Primitive primitive = Primitive::Box;
    const MeshDesc* mesh = nullptr; // Triangles only
    Mat4 model;
    Color color;
    std::int32_t queue = 2000;
    float distance = 0; // from the camera, for ordering see-through items
};

struct WorldLight {
    LightType type = LightType::Point;
    Vec3 position;
    Vec3 direction;  // where it shines (directional and spot)
    Color color;     // times the intensity
    float range = 10;
    float cosHalfAngle = 0; // spot cone
};

struct WorldFrame {
    static constexpr std::size_t kMaxLights = 8;
    // Queues from here up are drawn see-through, after the solid ones, far to near.
    static constexpr std::int32_t kTransparentQueue = 2501;

    bool hasCamera = false;
    Color background = Color::black();
    Mat4 view, projection;
    Vec3 eye;
    RenderSettings atmosphere; // fog and ambient
    std::vector<WorldItem> solid, transparent;
    std::vector<WorldLight> lights;

    void clear();
};

// Fills `frame` from the engine's current scene and render settings. Reuses its storage.
void buildWorldFrame(Engine& engine, WorldFrame& frame);

} // namespace gloam::app
