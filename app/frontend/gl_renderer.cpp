/*
 * Draws a frame in two passes: lit and fogged world meshes first, then the overlay's triangles on
 * top. GlRenderer::init() loads the functions, links both shader programs and uploads the basic
 * shapes and the font atlas; it sets impl_ only when all of that has worked, and until then draw()
 * does nothing. Content meshes are uploaded when first drawn and kept. The OpenGL context must be
 * current for init(), for drawing and for destruction, which deletes the GPU objects.
 */
#include "frontend/gl_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "frontend/gl_api.h"
#include "platform/core/log.h"
#include "screen/bitmap_font.h"
#include "screen/ui_batch.h"
#include "screen/world_frame.h"

namespace gloam::app {

namespace {

// Normals have a matrix of their own because uneven scaling in uModel would tilt them off the
// surface. The world position is passed on since the fragment shader works out lighting and fog in
// world space.
constexpr const char* kWorldVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vWorld;
out vec3 vNormal;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    gl_Position = uViewProjection * world;
}
)";

// Light types as the game numbers them: 0 spot, 1 directional, 2 point. Fog modes: 0 none,
// 1 linear, 2 exponential, 3 exponential squared.
constexpr const char* kWorldFragment = R"(#version 330 core
const int kMaxLights = 8;
in vec3 vWorld;
in vec3 vNormal;
out vec4 outColor;
uniform vec4 uColor;
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform int uLightCount;
uniform int uLightType[kMaxLights];
uniform vec3 uLightPosition[kMaxLights];
uniform vec3 uLightDirection[kMaxLights];
uniform vec3 uLightColor[kMaxLights];
uniform float uLightRange[kMaxLights];
uniform float uLightCos[kMaxLights];
uniform int uFogMode;
uniform vec3 uFogColor;
uniform float uFogStart;
uniform float uFogEnd;
uniform float uFogDensity;

float fogVisibility(float d) {
    if (uFogMode == 1) {
        if (uFogEnd <= uFogStart) return d < uFogStart ? 1.0 : 0.0;
        return clamp((uFogEnd - d) / (uFogEnd - uFogStart), 0.0, 1.0);
    }
    if (uFogMode == 2) return clamp(exp(-uFogDensity * d), 0.0, 1.0);
    if (uFogMode == 3) { float x = uFogDensity * d; return clamp(exp(-x * x), 0.0, 1.0); }
    return 1.0;
}

void main() {
    vec3 toEye = uEye - vWorld;
    vec3 n = normalize(vNormal);
    if (dot(n, toEye) < 0.0) n = -n; // both sides of a face are lit as the side seen
    vec3 light = uAmbient;
    for (int i = 0; i < uLightCount; ++i) {
        vec3 l;
        float reach = 1.0;
        if (uLightType[i] == 1) {
            l = -uLightDirection[i];
        } else {
            vec3 d = uLightPosition[i] - vWorld;
            float dist = length(d);
            l = d / max(dist, 1e-4);
            float f = clamp(1.0 - dist / uLightRange[i], 0.0, 1.0);
            reach = f * f;
            if (uLightType[i] == 0) {
                float c = dot(-l, uLightDirection[i]);
                reach *= smoothstep(uLightCos[i], mix(uLightCos[i], 1.0, 0.25), c);
            }
        }
        light += uLightColor[i] * max(dot(n, l), 0.0) * reach;
    }
    vec3 color = uColor.rgb * light;
    color = mix(uFogColor, color, fogVisibility(length(toEye)));
    outColor = vec4(color, uColor.a);
}
)";

// Maps overlay units to clip space: with a width of 800, x = 0 becomes -1, 400 becomes 0 and 800
// becomes 1. Y is not flipped, so overlay y grows upwards from the bottom edge.
constexpr const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The atlas's single channel is used as coverage: it scales the vertex's alpha and leaves its
// colour alone. A solid shape therefore has to point at a fully set texel.
constexpr const char* kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 outColor;
uniform sampler2D uAtlas;
void main() {
    outColor = vec4(vColor.rgb, vColor.a * texture(uAtlas, vUv).r);
}
)";

// Six floats in the order that upload() describes to OpenGL: position at location 0, normal at
// location 1.
struct MeshVertex {
    float px, py, pz, nx, ny, nz;
};

// A plain handle: copies name the same GPU objects, and nothing is deleted until release() is
// called.
struct GpuMesh {
    GLuint vao = 0, vbo = 0;
    GLsizei count = 0;
};

void push(std::vector<MeshVertex>& v, Vec3 p, Vec3 n) {
    v.push_back({p.x, p.y, p.z, n.x, n.y, n.z});
}

// A cube of side 1 around the origin. Its 6 faces give 36 vertices, none shared, because each face
// needs its own flat normal.
std::vector<MeshVertex> boxVertices() {
    std::vector<MeshVertex> v;
    const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vec3 n : normals) {
        // u must not be parallel to n, or the cross product would be zero. The top and bottom
        // faces therefore use x instead of y.
        const Vec3 u = std::fabs(n.y) > 0.5f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
        const Vec3 w = Vec3::cross(n, u);
        const Vec3 c = n * 0.5f;
        const Vec3 a = c - u * 0.5f - w * 0.5f, b = c + u * 0.5f - w * 0.5f;
        const Vec3 d = c + u * 0.5f + w * 0.5f, e = c - u * 0.5f + w * 0.5f;
        // Two triangles that share the diagonal from a to d.
        for (Vec3 p : {a, b, d, a, d, e}) push(v, p, n);
    }
    return v;
}

// A sphere of diameter 1. The points from at() have length 1, so each serves as the normal and,
// halved, as the position. The defaults give 14 * 24 * 6 = 2016 vertices.
std::vector<MeshVertex> sphereVertices(int stacks = 14, int slices = 24) {
    std::vector<MeshVertex> v;
    auto at = [&](int i, int j) {
        // Theta runs from the top pole at i = 0 to the bottom pole at i = stacks; with 14 stacks,
        // i = 7 is the equator.
        const float theta = kPi * static_cast<float>(i) / static_cast<float>(stacks);
        const float phi = 2 * kPi * static_cast<float>(j) / static_cast<float>(slices);
        return Vec3{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
    };
    for (int i = 0; i < stacks; ++i)
        for (int j = 0; j < slices; ++j) {
            const Vec3 a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
            // In the first and last stack two corners meet at the pole, so one of the two
            // triangles has practically no area and draws nothing.
            for (Vec3 p : {a, b, c, a, c, d}) push(v, p * 0.5f, p);
        }
    return v;
}

// A cylinder of diameter 1 and height 1. Rim points are pushed once with the outward normal for
// the side and again with an up or down normal for the caps, which keeps the edge sharp. Each
// slice adds 12 vertices, 288 by default.
std::vector<MeshVertex> cylinderVertices(int slices = 24) {
    std::vector<MeshVertex> v;
    auto ring = [&](int j) {
        const float phi = 2 * kPi * static_cast<float>(j) / static_cast<float>(slices);
        return Vec3{std::cos(phi), 0, std::sin(phi)};
    };
    for (int j = 0; j < slices; ++j) {
        const Vec3 a = ring(j), b = ring(j + 1);
        const Vec3 a0 = a * 0.5f + Vec3{0, -0.5f, 0}, a1 = a * 0.5f + Vec3{0, 0.5f, 0};
        const Vec3 b0 = b * 0.5f + Vec3{0, -0.5f, 0}, b1 = b * 0.5f + Vec3{0, 0.5f, 0};
        push(v, a0, a), push(v, b0, b), push(v, b1, b);
        push(v, a0, a), push(v, b1, b), push(v, a1, a);
        push(v, {0, 0.5f, 0}, Vec3::up()), push(v, a1, Vec3::up()), push(v, b1, Vec3::up());
        push(v, {0, -0.5f, 0}, Vec3::down()), push(v, b0, Vec3::down()), push(v, a0, Vec3::down());
    }
    return v;
}

// A square of side 1 that faces up. It can also be seen from below, because drawWorld turns face
// culling off.
std::vector<MeshVertex> planeVertices() {
    std::vector<MeshVertex> v;
    const Vec3 a{-0.5f, 0, -0.5f}, b{0.5f, 0, -0.5f}, c{0.5f, 0, 0.5f}, d{-0.5f, 0, 0.5f};
    for (Vec3 p : {a, c, b, a, d, c}) push(v, p, Vec3::up());
    return v;
}

// A content mesh with a flat normal per triangle; triangles with bad corner numbers are left out.
std::vector<MeshVertex> meshVertices(const MeshDesc& mesh) {
    std::vector<MeshVertex> v;
    const auto n = static_cast<int>(mesh.vertices.size());
    for (const auto& t : mesh.triangles) {
        if (t[0] < 0 || t[1] < 0 || t[2] < 0 || t[0] >= n || t[1] >= n || t[2] >= n) continue;
        const Vec3 a = mesh.vertices[static_cast<std::size_t>(t[0])];
        const Vec3 b = mesh.vertices[static_cast<std::size_t>(t[1])];
        const Vec3 c = mesh.vertices[static_cast<std::size_t>(t[2])];
        // Corner order decides which way the normal points, but the fragment shader turns it
        // towards the eye, so either order is lit the same.
        const Vec3 normal = Vec3::cross(b - a, c - a).normalized();
        push(v, a, normal), push(v, b, normal), push(v, c, normal);
    }
    return v;
}

// The vertex array is bound first because the attribute calls below record their layout and buffer
// in it; drawing then needs only the vao. An empty list gives a count of 0, which drawItems skips.
GpuMesh upload(const std::vector<MeshVertex>& vertices) {
    GpuMesh m;
    gl::GenVertexArrays(1, &m.vao);
    gl::GenBuffers(1, &m.vbo);
    gl::BindVertexArray(m.vao);
    gl::BindBuffer(GL_ARRAY_BUFFER, m.vbo);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(),
                   GL_STATIC_DRAW);
    gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
    gl::EnableVertexAttribArray(0);
    // The normal starts 12 bytes into each 24-byte vertex, after three floats of position.
    gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                            reinterpret_cast<const void*>(offsetof(MeshVertex, nx)));
    gl::EnableVertexAttribArray(1);
    gl::BindVertexArray(0);
    m.count = static_cast<GLsizei>(vertices.size());
    return m;
}

// Also zeroes the names, so a second call does nothing.
void release(GpuMesh& m) {
    if (m.vbo) gl::DeleteBuffers(1, &m.vbo);
    if (m.vao) gl::DeleteVertexArrays(1, &m.vao);
    m = {};
}

// Returns 0 on failure, with the shader already deleted. On success the caller has to delete it.
GLuint compile(GLenum stage, const char* source, std::string* error) {
    const GLuint s = gl::CreateShader(stage);
    gl::ShaderSource(s, 1, &source, nullptr);
    gl::CompileShader(s);
    GLint ok = 0;
    gl::GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        gl::GetShaderInfoLog(s, sizeof log, nullptr, log);
        if (error) *error = cat(stage == GL_VERTEX_SHADER ? "vertex" : "fragment", " shader: ", log);
        gl::DeleteShader(s);
        return 0;
    }
    return s;
}

// Returns 0 on failure, after deleting whatever the earlier steps made. The error text comes from
// the step that failed.
GLuint link(const char* vertex, const char* fragment, std::string* error) {
    const GLuint vs = compile(GL_VERTEX_SHADER, vertex, error);
    if (!vs) return 0;
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragment, error);
    if (!fs) {
        gl::DeleteShader(vs);
        return 0;
    }
    const GLuint p = gl::CreateProgram();
    gl::AttachShader(p, vs);
    gl::AttachShader(p, fs);
    gl::LinkProgram(p);
    // An attached shader is only marked for deletion here; it goes away together with the program.
    gl::DeleteShader(vs);
    gl::DeleteShader(fs);
    GLint ok = 0;
    gl::GetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        gl::GetProgramInfoLog(p, sizeof log, nullptr, log);
        if (error) *error = cat("shader program: ", log);
        gl::DeleteProgram(p);
        return 0;
    }
    return p;
}

} // namespace

// Holds the GPU objects the renderer makes, with 0 meaning not made. That lets the destructor
// clean up after an init() that stopped halfway.
struct GlRenderer::Impl {
    GLuint world = 0, ui = 0, atlas = 0;
    GLuint uiVao = 0, uiVbo = 0;
    std::array<GpuMesh, 4> primitives{}; // box, sphere, cylinder, plane
    // Keyed by address, so a mesh description must stay alive and unchanged while it is drawn: new
    // contents at the same address would still show the old upload. Entries stay until the
    // renderer is destroyed.
    std::map<const MeshDesc*, GpuMesh> meshes;

    struct WorldUniforms {
        GLint model, viewProjection, normalMatrix, color, ambient, eye, lightCount, lightType, lightPosition,
            lightDirection, lightColor, lightRange, lightCos, fogMode, fogColor, fogStart, fogEnd, fogDensity;
    } w{};
    GLint uiScreen = -1, uiAtlas = -1;

    // An Impl is created only after gl::load() has succeeded, so the function pointers used here
    // are set.
    ~Impl() {
        for (GpuMesh& m : primitives) release(m);
        for (auto& [desc, m] : meshes) release(m);
        if (uiVbo) gl::DeleteBuffers(1, &uiVbo);
        if (uiVao) gl::DeleteVertexArrays(1, &uiVao);
        if (atlas) glDeleteTextures(1, &atlas);
        if (world) gl::DeleteProgram(world);
        if (ui) gl::DeleteProgram(ui);
    }

    // For Triangles the item's mesh must not be null, which drawItems checks first. The reference
    // stays valid as more meshes are added, because std::map does not move its entries.
    const GpuMesh& meshFor(const WorldItem& item) {
        switch (item.primitive) {
        case Primitive::Box: return primitives[0];
        case Primitive::Sphere: return primitives[1];
        case Primitive::Cylinder: return primitives[2];
        case Primitive::Plane: return primitives[3];
        case Primitive::Triangles: break;
        }
        auto it = meshes.find(item.mesh);
        // upload() leaves no vertex array bound, so drawItems binds one only after this call.
        if (it == meshes.end()) it = meshes.emplace(item.mesh, upload(meshVertices(*item.mesh))).first;
        return it->second;
    }

    // Needs the world program in use and its per-frame uniforms set. Items are drawn in list
    // order.
    void drawItems(const std::vector<WorldItem>& items) {
        for (const WorldItem& item : items) {
            if (item.primitive == Primitive::Triangles && !item.mesh) continue;
            const GpuMesh& mesh = meshFor(item);
            // Happens when a content mesh has no triangle with valid corners.
            if (mesh.count == 0) continue;
            const std::array<float, 9> normal = normalMatrix(item.model);
            // GL_FALSE sends the matrix untransposed, so its data must be in column order.
            gl::UniformMatrix4fv(w.model, 1, GL_FALSE, item.model.data());
            gl::UniformMatrix3fv(w.normalMatrix, 1, GL_FALSE, normal.data());
            gl::Uniform4f(w.color, item.color.r, item.color.g, item.color.b, item.color.a);
            gl::BindVertexArray(mesh.vao);
            glDrawArrays(GL_TRIANGLES, 0, mesh.count);
        }
    }

    // Sets all the state it relies on, because the previous frame's overlay leaves depth testing
    // off and blending on.
    void drawWorld(const WorldFrame& f) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glDepthMask(GL_TRUE);
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        gl::UseProgram(world);

        // Applied right to left: a point goes through the view first, then the projection.
        const Mat4 viewProjection = f.projection * f.view;
        gl::UniformMatrix4fv(w.viewProjection, 1, GL_FALSE, viewProjection.data());
        gl::Uniform3f(w.eye, f.eye.x, f.eye.y, f.eye.z);
        const Color ambient = f.atmosphere.ambientLight;
        gl::Uniform3f(w.ambient, ambient.r, ambient.g, ambient.b);
        const RenderSettings& a = f.atmosphere;
        // With fog off the stored mode is ignored and 0 is sent. Otherwise the enum's number goes
        // out as it is, so it must match the shader's numbering.
        gl::Uniform1i(w.fogMode, a.fog ? static_cast<GLint>(a.fogMode) : 0);
        gl::Uniform3f(w.fogColor, a.fogColor.r, a.fogColor.g, a.fogColor.b);
        // In linear mode, a start of 10 and an end of 30 leave (30 - 15) / 20 = 0.75 of the
        // surface colour visible at distance 15.
        gl::Uniform1f(w.fogStart, a.fogStartDistance);
        gl::Uniform1f(w.fogEnd, a.fogEndDistance);
        gl::Uniform1f(w.fogDensity, a.fogDensity);

        // Has to agree with the kMaxLights written in the fragment shader, which sizes the uniform
        // arrays there.
        constexpr std::size_t kMax = WorldFrame::kMaxLights;
        std::array<GLint, kMax> types{};
        std::array<float, kMax * 3> positions{}, directions{}, colours{};
        std::array<float, kMax> ranges{}, cosines{};
        // Lights beyond the limit are dropped, so the first ones in the list win.
        const std::size_t n = std::min(f.lights.size(), kMax);
        for (std::size_t i = 0; i < n; ++i) {
            const WorldLight& l = f.lights[i];
            types[i] = static_cast<GLint>(l.type);
            // The shader uses the direction in dot products that assume length 1.
            const Vec3 d = l.direction.normalized();
            for (std::size_t k = 0; k < 3; ++k) {
                // Three floats per light in a row: the y of light 2 lands at 2 * 3 + 1 = 7.
                positions[i * 3 + k] = k == 0 ? l.position.x : k == 1 ? l.position.y : l.position.z;
                directions[i * 3 + k] = k == 0 ? d.x : k == 1 ? d.y : d.z;
                colours[i * 3 + k] = k == 0 ? l.color.r : k == 1 ? l.color.g : l.color.b;
            }
            // Strength falls as the square of the remaining range: halfway out it is 0.5 * 0.5 =
            // 0.25, and at the full range 0. Directional lights ignore it.
            ranges[i] = l.range;
            // A spot fades in from this cosine to a quarter of the way towards 1: with 0.8, from
            // 0.8 at the edge to full strength at 0.85.
            cosines[i] = l.cosHalfAngle;
        }
        gl::Uniform1i(w.lightCount, static_cast<GLint>(n));
        // Whole arrays are sent; the zeroes past n are not read, since the shader's loop stops at
        // uLightCount.
        gl::Uniform1iv(w.lightType, kMax, types.data());
        gl::Uniform3fv(w.lightPosition, kMax, positions.data());
        gl::Uniform3fv(w.lightDirection, kMax, directions.data());
        gl::Uniform3fv(w.lightColor, kMax, colours.data());
        gl::Uniform1fv(w.lightRange, kMax, ranges.data());
        gl::Uniform1fv(w.lightCos, kMax, cosines.data());

        drawItems(f.solid);
        // Drawn after the solid items, so that their colour is there to blend with and their depth
        // hides what lies behind. Depth writes are off so that one transparent item does not cut
        // out another. Blending depends on order, and the list is drawn as it comes.
        if (!f.transparent.empty()) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            drawItems(f.transparent);
            glDepthMask(GL_TRUE);
        }
        gl::BindVertexArray(0);
    }

    // Later triangles cover earlier ones, since there is no depth test. Width and height must be
    // in the same units as the batch's positions.
    void drawOverlay(const UiBatch& batch, int width, int height) {
        if (batch.vertices().empty()) return;
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        gl::UseProgram(ui);
        gl::Uniform2f(uiScreen, static_cast<float>(width), static_cast<float>(height));
        // A sampler takes the number of a texture unit, here 0 for GL_TEXTURE0, not the texture's
        // name.
        gl::Uniform1i(uiAtlas, 0);
        gl::ActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, atlas);
        gl::BindVertexArray(uiVao);
        gl::BindBuffer(GL_ARRAY_BUFFER, uiVbo);
        // Replaces the whole buffer on each call. The layout recorded in uiVao by init() still
        // applies, so no attribute calls are needed.
        gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.vertices().size() * sizeof(UiVertex)),
                       batch.vertices().data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch.vertices().size()));
        gl::BindVertexArray(0);
    }
};

// Defined here, where Impl is a complete type, because destroying it requires that.
GlRenderer::GlRenderer() = default;
GlRenderer::~GlRenderer() = default;

// On failure impl_ is left as it was, and the local Impl deletes what had been made so far.
bool GlRenderer::init(std::string* error) {
    std::string missing;
    if (!gl::load(&missing)) {
        if (error) *error = cat("OpenGL 3.3 function ", missing, " is not available");
        return false;
    }
    auto impl = std::make_unique<Impl>();
    impl->world = link(kWorldVertex, kWorldFragment, error);
    // The second program is skipped if the first failed, which keeps the first error message.
    impl->ui = impl->world ? link(kUiVertex, kUiFragment, error) : 0;
    if (!impl->world || !impl->ui) return false;

    auto& w = impl->w;
    const GLuint p = impl->world;
    // These names must match the shader text exactly. An unknown name gives -1, and OpenGL
    // silently ignores values set there, so a typo shows up as a missing effect rather than an
    // error.
    w.model = gl::GetUniformLocation(p, "uModel");
    w.viewProjection = gl::GetUniformLocation(p, "uViewProjection");
    w.normalMatrix = gl::GetUniformLocation(p, "uNormalMatrix");
    w.color = gl::GetUniformLocation(p, "uColor");
    w.ambient = gl::GetUniformLocation(p, "uAmbient");
    w.eye = gl::GetUniformLocation(p, "uEye");
    w.lightCount = gl::GetUniformLocation(p, "uLightCount");
    w.lightType = gl::GetUniformLocation(p, "uLightType");
    w.lightPosition = gl::GetUniformLocation(p, "uLightPosition");
    w.lightDirection = gl::GetUniformLocation(p, "uLightDirection");
    w.lightColor = gl::GetUniformLocation(p, "uLightColor");
    w.lightRange = gl::GetUniformLocation(p, "uLightRange");
    w.lightCos = gl::GetUniformLocation(p, "uLightCos");
    w.fogMode = gl::GetUniformLocation(p, "uFogMode");
    w.fogColor = gl::GetUniformLocation(p, "uFogColor");
    w.fogStart = gl::GetUniformLocation(p, "uFogStart");
    w.fogEnd = gl::GetUniformLocation(p, "uFogEnd");
    w.fogDensity = gl::GetUniformLocation(p, "uFogDensity");
    impl->uiScreen = gl::GetUniformLocation(impl->ui, "uScreen");
    impl->uiAtlas = gl::GetUniformLocation(impl->ui, "uAtlas");

    // The order must match the indices in meshFor.
    impl->primitives = {upload(boxVertices()), upload(sphereVertices()), upload(cylinderVertices()),
                        upload(planeVertices())};

    gl::GenVertexArrays(1, &impl->uiVao);
    gl::GenBuffers(1, &impl->uiVbo);
    gl::BindVertexArray(impl->uiVao);
    gl::BindBuffer(GL_ARRAY_BUFFER, impl->uiVbo);
    // Locations 0, 1 and 2 are those of kUiVertex: position, texture coordinates, colour. The
    // buffer is still empty; drawOverlay fills it.
    gl::VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), nullptr);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                            reinterpret_cast<const void*>(offsetof(UiVertex, u)));
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                            reinterpret_cast<const void*>(offsetof(UiVertex, r)));
    gl::EnableVertexAttribArray(2);
    gl::BindVertexArray(0);

    const std::vector<std::uint8_t> pixels = font::atlasPixels();
    glGenTextures(1, &impl->atlas);
    glBindTexture(GL_TEXTURE_2D, impl->atlas);
    // Atlas rows are packed bytes. The default alignment of 4 would misread rows whose width is
    // not a multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font::kAtlasWidth, font::kAtlasHeight, 0, GL_RED, GL_UNSIGNED_BYTE,
                 pixels.data());
    // Nearest filtering keeps glyph pixels sharp. The default minifying filter would also need
    // mipmaps, which are not made here.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    // OpenGL holds an error until it is asked for, so one check here covers the setup calls above.
    if (const GLenum e = glGetError(); e != GL_NO_ERROR) {
        if (error) *error = cat("OpenGL error ", e, " while setting up the renderer");
        return false;
    }
    impl_ = std::move(impl);
    return true;
}

void GlRenderer::draw(const WorldFrame& world, const UiBatch& overlay, int width, int height) {
    if (!impl_) return;
    glViewport(0, 0, width, height);
    // Without a camera the frame is black with only the overlay on it.
    const Color clear = world.hasCamera ? world.background : Color::black();
    glClearColor(clear.r, clear.g, clear.b, 1);
    // Clearing obeys the depth mask; with writes off, the old depth values would remain.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (world.hasCamera) impl_->drawWorld(world);
    impl_->drawOverlay(overlay, width, height);
}

// Returns three bytes per pixel, red first, with the top row first. Call it before the buffers are
// swapped, since the back buffer's contents are undefined afterwards.
std::vector<std::uint8_t> GlRenderer::readPixels(int width, int height) const {
    const auto row = static_cast<std::size_t>(width) * 3;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(height));
    // Without this, rows are padded to 4 bytes: at width 3 a row would take 12 bytes instead of 9
    // and overrun the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<std::uint8_t> topDown(bottomUp.size());
    // OpenGL's first row is the bottom one: at height 4, row 0 is copied to row 3.
    for (int y = 0; y < height; ++y)
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)), row,
                    topDown.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(height - 1 - y)));
    return topDown;
}

} // namespace gloam::app
