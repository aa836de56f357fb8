/*
 * Gathers one frame's view of the scene into a WorldFrame: camera matrices, render settings,
 * lights and drawable items. buildWorldFrame makes one pass over the scene objects; for each
 * enabled Renderer it looks for a mesh, then a collider, then falls back to a box, and an Emitter
 * turns the choice into items with model matrices. The Emitter files items as solid or transparent
 * by queue and measures them from frame.eye, so the camera part has to be filled in first. Sorting
 * waits until everything is collected.
 */
#include "screen/world_frame.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_map>

#include "platform/core/engine.h"
#include "platform/core/reflection.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"

namespace gloam::app {

namespace {

// Colliders are read through their reflected fields, so that any collider type with the usual
// field names draws without this file knowing its class.
Value fieldOf(const Component& c, std::string_view name) {
    // An untyped component or an unknown field gives an empty Value, which the typed readers below
    // turn into their fallback.
    const TypeInfo* type = c.type();
    const FieldInfo* field = type ? type->field(name) : nullptr;
    return field ? field->get(c) : Value{};
}
Vec3 vec3Field(const Component& c, std::string_view name, Vec3 fallback) {
    const Value v = fieldOf(c, name);
    return v.is<Vec3>() ? *v.as<Vec3>() : fallback;
}
float floatField(const Component& c, std::string_view name, float fallback) {
    const Value v = fieldOf(c, name);
    // Whole numbers are accepted too, so a radius stored as the integer 2 reads as 2.0. intField
    // is stricter and takes only integers.
    return v.is<float>() || v.is<std::int32_t>() ? v.toFloat() : fallback;
}
int intField(const Component& c, std::string_view name, int fallback) {
    const Value v = fieldOf(c, name);
    return v.is<std::int32_t>() ? *v.as<std::int32_t>() : fallback;
}

// Each frame asks every component; the answer per type is looked up once.
const FieldInfo* meshField(const TypeInfo* type) {
    static std::unordered_map<const TypeInfo*, const FieldInfo*> known;
    if (!type) return nullptr;
    // Types without a mesh field are remembered as null, so they too are searched only once. The
    // map is shared by all calls and has no lock, so frames must not be built on two threads at
    // once.
    auto [it, added] = known.try_emplace(type, nullptr);
    if (added) {
        const FieldInfo* f = type->field("mesh");
        // The kind is checked as well as the name, because meshOf casts the asset to MeshDesc
        // without another test.
        if (f && f->type && f->type->kind == ValueKind::Asset && f->type->asset == AssetKind::Mesh) it->second = f;
    }
    return it->second;
}

const MeshDesc* meshOf(const SceneObject& o) {
    for (const auto& c : o.components()) {
        if (c->destroyed()) continue;
        const FieldInfo* field = meshField(c->type());
        if (!field) continue;
        const Value v = field->get(*c);
        // An empty mesh field does not end the search; a later component may still supply one.
        if (const AssetValue* a = v.as<AssetValue>(); a && a->asset) return static_cast<const MeshDesc*>(a->asset);
    }
    return nullptr;
}

const Component* colliderOf(const SceneObject& o) {
    for (const auto& c : o.components()) {
        if (c->destroyed() || !c->type()) continue;
        // Matched by the exact type name, and the first match in component order wins. A component
        // without a type is skipped above, so emitCollider can read the type's name directly.
        const std::string& n = c->type()->name;
        if (n == "BoxCollider" || n == "SphereCollider" || n == "CapsuleCollider") return c.get();
    }
    return nullptr;
}

float maxAbs(float a, float b) {
    return std::max(std::fabs(a), std::fabs(b));
}

struct Emitter {
    WorldFrame& frame;
    Color color;
    std::int32_t queue;

    void item(Primitive p, const Mat4& model, const MeshDesc* mesh = nullptr) {
        WorldItem it;
        it.primitive = p;
        it.mesh = mesh;
        it.model = model;
        it.color = color;
        it.queue = queue;
        // Measured to the model's origin, so a large item is ordered by its middle rather than its
        // nearest point.
        it.distance = Vec3::distance(model.transformPoint({}), frame.eye);
        (queue >= WorldFrame::kTransparentQueue ? frame.transparent : frame.solid).push_back(it);
    }

    // A capsule of world radius r and total height h along the rotation's y, as a cylinder and two caps.
    void capsule(Vec3 centre, Quat rotation, float r, float h) {
        // h includes both caps. With r 0.5 and h 2 the body is 1 long and the caps sit 0.5 either
        // side of the centre. When h is no more than 2r nothing is left between the caps, and a
        // single sphere is drawn.
        const float body = std::max(0.0f, h - 2 * r);
        const Vec3 axis = rotation * Vec3::up();
        if (body > 0) item(Primitive::Cylinder, trsMatrix(centre, rotation, {2 * r, body, 2 * r}));
        item(Primitive::Sphere, trsMatrix(centre + axis * (body * 0.5f), rotation, Vec3::one() * (2 * r)));
        if (body > 0) item(Primitive::Sphere, trsMatrix(centre - axis * (body * 0.5f), rotation, Vec3::one() * (2 * r)));
    }
};

void emitMesh(Emitter& e, const Transform& t, const MeshDesc& mesh) {
    const Mat4 object = trsMatrix(t.position(), t.rotation(), t.lossyScale());
    const Vec3 s = mesh.size;
    switch (mesh.shape) {
    case MeshShape::Box: e.item(Primitive::Box, object * trsMatrix({}, {}, s)); break;
    // Only size.x counts, as the diameter; cylinders likewise ignore size.z.
    case MeshShape::Sphere: e.item(Primitive::Sphere, object * trsMatrix({}, {}, {s.x, s.x, s.x})); break;
    case MeshShape::Cylinder: e.item(Primitive::Cylinder, object * trsMatrix({}, {}, {s.x, s.y, s.x})); break;
    case MeshShape::Plane: e.item(Primitive::Plane, object * trsMatrix({}, {}, {s.x, 1, s.z})); break;
    case MeshShape::Capsule: {
        // Built from world measures instead of the object matrix, since uneven scale would squash
        // the caps. Size (1, 2) under scale (2, 3, 1) gives radius 1 and height 6.
        const Vec3 scale = t.lossyScale();
        e.capsule(t.position(), t.rotation(), s.x * 0.5f * maxAbs(scale.x, scale.z), s.y * std::fabs(scale.y));
        break;
    }
    // The item keeps a pointer to the mesh, so the mesh must outlive the frame's use.
    case MeshShape::Triangles: e.item(Primitive::Triangles, object, &mesh); break;
    }
}

void emitCollider(Emitter& e, const Transform& t, const Component& c) {
    const std::string& type = c.type()->name;
    const Vec3 scale = t.lossyScale();
    const Vec3 centre = vec3Field(c, "center", {});
    if (type == "BoxCollider") {
        const Vec3 size = vec3Field(c, "size", Vec3::one());
        e.item(Primitive::Box, trsMatrix(t.position(), t.rotation(), scale) * trsMatrix(centre, {}, size));
        return;
    }
    // Round shapes stay round, scaled as the physics scales them.
    const Vec3 worldCentre = t.transformPoint(Vec3::scale(centre, scale));
    const float radius = floatField(c, "radius", 0.5f);
    if (type == "SphereCollider") {
        // The largest absolute axis decides: radius 0.5 under scale (1, -3, 2) gives a diameter of
        // 3.
        const float d = 2 * radius * std::max(std::fabs(scale.x), maxAbs(scale.y, scale.z));
        e.item(Primitive::Sphere, trsMatrix(worldCentre, t.rotation(), Vec3::one() * d));
        return;
    }
    const int direction = intField(c, "direction", 1); // 0 x, 1 y, 2 z
    Quat turn = Quat::identity();
    float along = std::fabs(scale.y), across = maxAbs(scale.x, scale.z);
    // The commas keep all three assignments under the one condition. Direction 0 lays the y axis
    // along x; with scale (3, 1, 2), radius 0.5 and height 2 the capsule gets radius 1 and height
    // 6.
    if (direction == 0) turn = Quat::euler(0, 0, 90), along = std::fabs(scale.x), across = maxAbs(scale.y, scale.z);
    if (direction == 2) turn = Quat::euler(90, 0, 0), along = std::fabs(scale.z), across = maxAbs(scale.x, scale.y);
    e.capsule(worldCentre, t.rotation() * turn, radius * across, floatField(c, "height", 2) * along);
}

WorldLight worldLight(const Light& l) {
    const Transform& t = l.transform();
    const float k = std::max(0.0f, l.intensity);
    WorldLight w;
    w.type = l.lightType;
    w.position = t.position();
    w.direction = t.forward();
    w.color = {l.color.r * k, l.color.g * k, l.color.b * k, 1};
    // Kept above zero so that range can be divided by.
    w.range = std::max(1e-3f, l.range);
    // spotAngle is the full cone in degrees: 60 gives the cosine of 30, about 0.866.
    w.cosHalfAngle = std::cos(mathf::clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f * kDeg2Rad);
    return w;
}

} // namespace

// Clearing the vectors keeps their capacity for the next frame. The matrices and eye are not
// reset, so they mean something only while hasCamera is true.
void WorldFrame::clear() {
    hasCamera = false;
    background = Color::black();
    solid.clear();
    transparent.clear();
    lights.clear();
}

void buildWorldFrame(Engine& engine, WorldFrame& frame) {
    frame.clear();
    frame.atmosphere = engine.renderSettings();
    Scene& scene = engine.scene();
    Camera* camera = Camera::main(scene);
    if (!camera) return;

    const Transform& ct = camera->transform();
    frame.hasCamera = true;
    frame.background = {camera->backgroundColor.r, camera->backgroundColor.g, camera->backgroundColor.b, 1};
    frame.eye = ct.position();
    frame.view = viewMatrix(frame.eye, ct.rotation());
    frame.projection =
        perspectiveMatrix(camera->fieldOfView, camera->aspect(), camera->nearClipPlane, camera->farClipPlane);

    std::vector<const Light*> lights;
    for (const auto& owned : scene.objects()) {
        const SceneObject& o = *owned;
        if (o.destroyed() || !o.activeInHierarchy()) continue;
        // Looked at before the Renderer test, since a lamp often has nothing to draw and the loop
        // would move on without it.
        if (const Light* l = o.getComponent<Light>(); l && l->enabled()) lights.push_back(l);
        const Renderer* r = o.getComponent<Renderer>();
        if (!r || !r->enabled()) continue;

        Emitter e{frame, r->material ? r->material->color : r->color, r->renderQueue};
        // The material's queue applies only while the Renderer's own is still the geometry
        // default; a Renderer set to another queue keeps it.
        if (r->material && r->material->renderQueue && r->renderQueue == Renderer::kGeometryQueue)
            e.queue = *r->material->renderQueue;
        if (const MeshDesc* mesh = meshOf(o))
            emitMesh(e, o.transform(), *mesh);
        else if (const Component* collider = colliderOf(o))
            emitCollider(e, o.transform(), *collider);
        else
            e.item(Primitive::Box, trsMatrix(o.transform().position(), o.transform().rotation(),
                                             o.transform().lossyScale()));
    }
    // Far to near within a queue, so nearer surfaces blend over farther ones. Ties keep scene
    // order, which stops equal items swapping places between frames.
    std::stable_sort(frame.transparent.begin(), frame.transparent.end(), [](const WorldItem& a, const WorldItem& b) {
        return a.queue != b.queue ? a.queue < b.queue : a.distance > b.distance;
    });

    // The sun first, then the lamps nearest the camera, as many as the shader takes.
    const Vec3 eye = frame.eye;
    std::stable_sort(lights.begin(), lights.end(), [&](const Light* a, const Light* b) {
        const bool da = a->lightType == LightType::Directional, db = b->lightType == LightType::Directional;
        if (da != db) return da;
        // Compares the distance to the edge of a lamp's reach, not to the lamp: one 12 away with
        // range 10 scores 2 and comes before one 5 away with range 1, which scores 4.
        return Vec3::distance(a->transform().position(), eye) - a->range <
               Vec3::distance(b->transform().position(), eye) - b->range;
    });
    for (const Light* l : lights) {
        if (frame.lights.size() == WorldFrame::kMaxLights) break;
        frame.lights.push_back(worldLight(*l));
    }
}

} // namespace gloam::app
