#include "frontend/SceneRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/PoseRig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Strings.h"
#include "engine/core/World.h"
#include "engine/firstperson/FirstPersonController.h"
#include "engine/firstperson/ViewKick.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Light.h"
#include "engine/render/MaterialColors.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "frontend/UnseenChange.h"

namespace frontend {

namespace {

using engine::MeshPrimitive;

constexpr int kPrimitives = 6;

// Materials are designer colours, written as the eye sees them; light adds up in linear terms,
// so the shading works on linear colours (the square of the designer's, near enough) and writes
// the square root back for the display. The software renderer spends most of a frame on its
// fragments, so the light and the haze are worked out at the corners, handed on in as few
// values as will do, and only the texture and the shadow are looked up per pixel.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in mat4 model;
layout(location = 6) in vec4 color;
layout(location = 7) in float surface;
uniform mat4 viewProjection;
uniform float shell;  // how far an outline shell stands out, in world units
uniform vec3 lightDirection;  // towards the light
uniform vec3 lightColor;
uniform vec3 skyAmbient;
uniform vec3 groundAmbient;
uniform vec3 eye;
uniform vec3 haze;  // the sky at the horizon, linear
uniform float hazeDensity;
uniform mat4 lightMatrix;
uniform float unlit;  // an outline shell shows its colour as it is
out vec2 across;      // where on the thing's face, in metres: its texture moves with it
out vec3 fromSky;     // the colour under the sky's and the ground's light
out vec3 fromSun;     // what the sun adds where nothing shades it
out vec3 highlight;   // the sun's reflection
out vec3 shadowAt;    // where in the shadow map
out vec4 hazeAlpha;   // the haze between the eye and here, and the colour's alpha
void main() {
    vec3 scale = vec3(length(model[0].xyz), length(model[1].xyz), length(model[2].xyz));
    vec4 world = model * vec4(position, 1.0);
    // Normals of a scaled primitive: the model's rotation applied to normal / scale.
    vec3 n = normalize(mat3(model) * (normal / max(scale * scale, vec3(1e-8))));
    world.xyz += n * shell;
    gl_Position = viewProjection * world;
    // The surface's own two axes, across the face it lies on.
    vec3 p = position * scale, a = abs(normal);
    across = a.x > a.y && a.x > a.z ? p.zy : (a.y > a.z ? p.xz : p.xy);
    if (unlit > 0.5) {
        fromSky = color.rgb * color.rgb;
        fromSun = highlight = vec3(0.0);
        shadowAt = vec3(-1.0);
        hazeAlpha = vec4(0.0, 0.0, 0.0, color.a);
        return;
    }
    int kind = int(surface + 0.5);
    vec3 albedo = color.rgb * color.rgb;
    // Shiny surfaces: metal (3), glass (6) and water (9) most, skin (10) a little.
    float shine = kind == 3 ? 0.7 : (kind == 6 || kind == 9 ? 0.9 : (kind == 10 ? 0.15 : 0.08));
    float tight = kind == 6 || kind == 9 ? 80.0 : (kind == 3 ? 40.0 : 14.0);
    vec3 toEye = normalize(eye - world.xyz);
    float wrap = kind == 10 ? 0.3 : 0.0;  // light creeps round skin a little
    vec3 ambient = mix(groundAmbient, skyAmbient, n.y * 0.5 + 0.5);
    // Glass and water also mirror the sky at a glancing look.
    if (kind == 6 || kind == 9) ambient += skyAmbient * 0.6 * pow(1.0 - max(dot(n, toEye), 0.0), 3.0);
    float clear = exp(-length(eye - world.xyz) * hazeDensity);
    fromSky = albedo * ambient * clear;
    fromSun = albedo * lightColor * max((dot(n, lightDirection) + wrap) / (1.0 + wrap), 0.0) * clear;
    highlight = lightColor * shine * pow(max(dot(n, normalize(lightDirection + toEye)), 0.0), tight) * clear;
    vec4 s = lightMatrix * vec4(world.xyz + n * 0.03, 1.0);
    shadowAt = s.xyz * 0.5 + 0.5;
    hazeAlpha = vec4(haze * (1.0 - clear), color.a);
}
)";

// Each surface kind gets a cheap texture of its own made from where it is on the thing.
const char* kFragment = R"(
in vec2 across;
in vec3 fromSky;
in vec3 fromSun;
in vec3 highlight;
in vec3 shadowAt;
in vec4 hazeAlpha;
uniform sampler2DShadow shadowMap;
out vec4 fragColor;

// A hash of a cell made from a few multiplies (no sine, which costs the software renderer dear).
float Hash(vec2 cell) {
    vec3 p = fract(cell.xyx * 0.1031);
    p += dot(p, p.yzx + 33.33);
    return fract((p.x + p.y) * p.z);
}
float Noise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(Hash(i), Hash(i + vec2(1, 0)), f.x), mix(Hash(i + vec2(0, 1)),
               Hash(i + vec2(1, 1)), f.x), f.y);
}
float Seam(vec2 cell, float width) {
    vec2 f = min(fract(cell), 1.0 - fract(cell));
    return smoothstep(0.0, width, min(f.x, f.y));
}
// How much the texture darkens the colour here. Each surface kind has a program of its own (the
// software renderer works out every branch of an if), SURFACE being its engine::Surface.
float Texture(vec2 uv) {
#if SURFACE == 1  // tiles with grout
    vec2 cell = uv / 0.5;
    return (0.9 + 0.1 * Hash(floor(cell))) * mix(0.55, 1.0, Seam(cell, 0.04));
#elif SURFACE == 2  // planks with grain
    float plank = floor(uv.y / 0.16);
    float grain = Noise(vec2(uv.x * 1.5 + plank * 7.0, uv.y * 30.0));
    float rings = sin((uv.x * 2.0 + grain * 3.0) * 9.0) * 0.5 + 0.5;
    float seam = Seam(vec2(0.5, uv.y / 0.16), 0.06);
    return (0.82 + 0.18 * Hash(vec2(plank, 3))) * (0.8 + 0.2 * rings) * mix(0.6, 1.0, seam);
#elif SURFACE == 3  // brushed metal
    return 0.88 + 0.12 * Noise(vec2(uv.x * 3.0, uv.y * 160.0));
#elif SURFACE == 4  // bricks in offset rows, dark mortar between
    vec2 cell = uv / vec2(0.4, 0.14);
    cell.x += 0.5 * mod(floor(cell.y), 2.0);
    return mix(0.35, 0.75 + 0.25 * Hash(floor(cell)), Seam(cell, 0.08));
#elif SURFACE == 5  // plaster, concrete
    return 0.86 + 0.14 * Noise(uv * 7.0);
#elif SURFACE == 7  // woven cloth
    return 0.92 + 0.08 * Noise(uv * 90.0);
#elif SURFACE == 8  // grass in patches
    return 0.75 + 0.35 * Noise(uv * 2.0);
#elif SURFACE == 9  // rippled water
    return 0.85 + 0.15 * Noise(uv * 6.0);
#else
    return 1.0;
#endif
}
void main() {
    vec3 sun = fromSun + highlight;
    float lit = 1.0;
    // Only a face the sun reaches looks its shadow up.
    if (sun != vec3(0.0) && all(greaterThan(shadowAt, vec3(0))) && all(lessThan(shadowAt, vec3(1))))
        lit = texture(shadowMap, vec3(shadowAt.xy, shadowAt.z - 0.0015));
    float t = Texture(across);
    vec3 color = t * fromSky + lit * (t * fromSun + highlight) + hazeAlpha.rgb;
    fragColor = vec4(sqrt(color), hazeAlpha.a);
}
)";

// The shadow map's pass: depth only, from the sun.
const char* kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 2) in mat4 model;
uniform mat4 viewProjection;
void main() { gl_Position = viewProjection * model * vec4(position, 1.0); }
)";
const char* kShadowFragment = R"(#version 330 core
void main() {}
)";

// The sky: a gradient from the haze at the horizon up to a deeper blue overhead, drawn behind
// everything.
const char* kSkyVertex = R"(#version 330 core
uniform mat4 toWorld;  // the inverse of the view and projection
out vec3 dir;          // the way the eye looks through here; straight lines across the screen
void main() {
    vec2 at = vec2((gl_VertexID & 1) * 4 - 1, (gl_VertexID & 2) * 2 - 1);
    vec4 near = toWorld * vec4(at, -1.0, 1.0), far = toWorld * vec4(at, 1.0, 1.0);
    dir = far.xyz / far.w - near.xyz / near.w;
    gl_Position = vec4(at, 1.0, 1.0);
}
)";
const char* kSkyFragment = R"(#version 330 core
in vec3 dir;
uniform vec3 horizon;
uniform vec3 zenith;
uniform vec3 ground;
out vec4 fragColor;
void main() {
    float up = normalize(dir).y;
    vec3 sky = up >= 0.0 ? mix(horizon, zenith, sqrt(up)) : mix(horizon, ground, min(-up * 4.0, 1.0));
    fragColor = vec4(sqrt(sky), 1.0);
}
)";

// The look of the light, linear: a warm sun, a blue sky's and a warm ground's bounce, haze.
constexpr glm::vec3 kSkyAmbient(0.42f, 0.48f, 0.58f);
constexpr glm::vec3 kGroundAmbient(0.3f, 0.26f, 0.22f);
constexpr glm::vec3 kHorizon(0.66f, 0.76f, 0.88f);
constexpr glm::vec3 kZenith(0.2f, 0.42f, 0.78f);
constexpr glm::vec3 kGround(0.45f, 0.42f, 0.38f);
constexpr float kHazeDensity = 0.012f;
// The shadow map: 1024 texels across a square this many metres wide round where the guard
// looks.
constexpr int kShadowSize = 1024;
constexpr float kShadowReach = 13.0f;
constexpr float kShadowDepth = 60.0f;     // how far toward and away from the sun it reaches
constexpr float kSmallestCaster = 0.04f;  // the bounding radius, in metres
// How far below the ground a shadow may fall, in metres: the foot of a pit.
constexpr float kLowestGround = -1.0f;
// A hit's burst: how many blobs, for how long, and how fast they fall (m/s^2).
constexpr int kBurstBlobs = 14;
constexpr float kBurstSeconds = 0.7f;
constexpr float kBurstFall = 6.0f;
// A thrown thing tumbles while it flies faster than this (m/s) and its body turns slower than
// this (radians a second) by itself.
constexpr float kTumbleFromSpeed = 1.0f;
constexpr float kTurnsByItself = 0.5f;

// The constructor's attribute offsets rest on this order, position then normal, with nothing
// between them.
struct Vertex {
    glm::vec3 p, n;
};

// Unit primitives (1 across, centred on the origin). Each triangle's right-handed normal points
// out; the scene is seen through a left-handed camera (forward +Z), so on screen the front
// faces wind clockwise.
// Calls `face(n, u, w)` for each of a unit box's six faces: its outward normal and the two axes
// across it, in the order that winds the face clockwise seen from outside.
template <class Face>
void EachFace(Face&& face) {
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {-1.0f, 1.0f}) {
            glm::vec3 n(0), u(0), w(0);
            n[axis] = sign;
            u[(axis + 1) % 3] = 1;
            w[(axis + 2) % 3] = 1;
            if (sign < 0) std::swap(u, w);
            face(n, u, w);
        }
}

void Box(std::vector<Vertex>& v) {
    EachFace([&](glm::vec3 n, glm::vec3 u, glm::vec3 w) {
        const glm::vec3 c = n * 0.5f;
        const glm::vec3 q[4] = {c - (u + w) * 0.5f, c + (u - w) * 0.5f, c + (u + w) * 0.5f,
                                c + (w - u) * 0.5f};
        for (int i : {0, 1, 2, 0, 2, 3}) v.push_back({q[i], n});
    });
}

// A unit box with its edges rounded: each face a grid whose outer rows bend round the edge, so
// every corner is shaded smoothly.
void RoundedBox(std::vector<Vertex>& v) {
    constexpr float r = 0.2f;
    constexpr float steps[] = {-0.5f, -0.5f + 0.3f * r, -0.5f + r, 0.5f - r, 0.5f - 0.3f * r, 0.5f};
    auto bend = [&](glm::vec3 p) {
        const glm::vec3 inner = glm::clamp(p, glm::vec3(-0.5f + r), glm::vec3(0.5f - r));
        const glm::vec3 n = glm::normalize(p - inner);
        return Vertex{inner + n * r, n};
    };
    EachFace([&](glm::vec3 n, glm::vec3 u, glm::vec3 w) {
        auto at = [&](size_t a, size_t b) { return bend(n * 0.5f + u * steps[a] + w * steps[b]); };
        for (size_t i = 0; i + 1 < std::size(steps); ++i)
            for (size_t j = 0; j + 1 < std::size(steps); ++j) {
                const Vertex q[4] = {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)};
                for (int k : {0, 1, 2, 0, 2, 3}) v.push_back(q[k]);
            }
    });
}

// A point at distance 1 from the centre, so it serves as its own normal. Angles are in radians:
// `around` 0 faces +Z and a quarter turn faces +X, while `up` is the latitude.
glm::vec3 OnSphere(float around, float up) {
    return {std::cos(up) * std::sin(around), std::sin(up), std::cos(up) * std::cos(around)};
}

// A band of a sphere of radius 0.5 from latitude `from` to `to`, moved by `lift`.
void SphereBand(std::vector<Vertex>& v, float from, float to, int rings, glm::vec3 lift) {
    // The same count as in Cylinder, so the capsule's half spheres meet its tube corner to corner.
    constexpr int kSegments = 12;
    for (int r = 0; r < rings; ++r) {
        // The end of one ring and the start of the next come from the same formula, so their
        // corners are equal to the last bit and the constructor can merge them. At a pole one side
        // of each quad shrinks to almost nothing, leaving in effect a single triangle.
        const float a0 = from + (to - from) * static_cast<float>(r) / static_cast<float>(rings);
        const float a1 = from + (to - from) * static_cast<float>(r + 1) / static_cast<float>(rings);
        for (int s = 0; s < kSegments; ++s) {
            const float b0 = 6.2831853f * static_cast<float>(s) / kSegments;
            const float b1 = 6.2831853f * static_cast<float>(s + 1) / kSegments;
            const glm::vec3 q[4] = {OnSphere(b0, a0), OnSphere(b1, a0), OnSphere(b1, a1),
                                    OnSphere(b0, a1)};
            for (int i : {0, 1, 2, 0, 2, 3}) v.push_back({q[i] * 0.5f + lift, q[i]});
        }
    }
}

// Stands along Y with radius 0.5. The wall's normals are level, as they are taken at latitude 0;
// without caps it is an open tube, as the capsule needs.
void Cylinder(std::vector<Vertex>& v, float halfHeight, bool caps) {
    constexpr int kSegments = 12;
    for (int s = 0; s < kSegments; ++s) {
        const float b0 = 6.2831853f * static_cast<float>(s) / kSegments;
        const float b1 = 6.2831853f * static_cast<float>(s + 1) / kSegments;
        const glm::vec3 n0 = OnSphere(b0, 0), n1 = OnSphere(b1, 0);
        const glm::vec3 up(0, halfHeight, 0);
        const Vertex q[4] = {
            {n0 * 0.5f - up, n0}, {n1 * 0.5f - up, n1}, {n1 * 0.5f + up, n1}, {n0 * 0.5f + up, n0}};
        for (int i : {0, 1, 2, 0, 2, 3}) v.push_back(q[i]);
        if (!caps) continue;
        // One slice of each cap, a triangle from the cap's centre. The lower one takes n1 before
        // n0 so that it faces down.
        v.push_back({up, {0, 1, 0}});
        v.push_back({n0 * 0.5f + up, {0, 1, 0}});
        v.push_back({n1 * 0.5f + up, {0, 1, 0}});
        v.push_back({-up, {0, -1, 0}});
        v.push_back({n1 * 0.5f - up, {0, -1, 0}});
        v.push_back({n0 * 0.5f - up, {0, -1, 0}});
    }
}

void Primitive(MeshPrimitive kind, std::vector<Vertex>& v) {
    switch (kind) {
        case MeshPrimitive::Box:
            Box(v);
            return;
        case MeshPrimitive::Sphere:
            SphereBand(v, -1.5707963f, 1.5707963f, 8, {});
            return;
        case MeshPrimitive::Capsule:
            // A unit-wide capsule one unit high: a short tube between two half spheres. The
            // renderer scales it as a whole, which squashes the ends of tall capsules a little.
            Cylinder(v, 0.25f, false);
            SphereBand(v, 0, 1.5707963f, 5, {0, 0.25f, 0});
            SphereBand(v, -1.5707963f, 0, 5, {0, -0.25f, 0});
            return;
        case MeshPrimitive::Cylinder:
            Cylinder(v, 0.5f, true);
            return;
        case MeshPrimitive::Plane:
            for (glm::vec3 p :
                 {glm::vec3(-0.5f, 0, -0.5f), glm::vec3(-0.5f, 0, 0.5f), glm::vec3(0.5f, 0, 0.5f),
                  glm::vec3(-0.5f, 0, -0.5f), glm::vec3(0.5f, 0, 0.5f), glm::vec3(0.5f, 0, -0.5f)})
                v.push_back({p, {0, 1, 0}});
            return;
        case MeshPrimitive::RoundedBox:
            RoundedBox(v);
            return;
    }
}

// What an object without a shape of its own looks like: its collider, or a small box.
engine::MeshShape FallbackShape(const engine::GameObject& g) {
    // The first collider found in the order box, capsule, sphere decides the shape.
    if (auto* box = g.GetComponent<engine::BoxCollider>())
        return engine::MeshShape::Of(MeshPrimitive::Box, box->size, box->center);
    if (auto* cap = g.GetComponent<engine::CapsuleCollider>()) {
        // The diameter on every axis, then the height along the capsule's own. A radius of 0.5 and
        // height of 1.8 along Y give 1 x 1.8 x 1; a height below the diameter is raised to it.
        glm::vec3 size(cap->radius * 2);
        size[cap->direction == 0   ? 0
             : cap->direction == 2 ? 2
                                   : 1] = std::max(cap->height, cap->radius * 2);
        // Capsules are modelled standing; one lying along X or Z shows as a box.
        return engine::MeshShape::Of(
            cap->direction == 1 ? MeshPrimitive::Capsule : MeshPrimitive::Box, size, cap->center);
    }
    if (auto* sphere = g.GetComponent<engine::SphereCollider>())
        return engine::MeshShape::Of(MeshPrimitive::Sphere, glm::vec3(sphere->radius * 2),
                                     sphere->center);
    return engine::MeshShape::Of(MeshPrimitive::Box, glm::vec3(0.15f));
}

// The view from a camera object, jolted by its view kick while one dies away.
glm::mat4 ViewFrom(const engine::GameObject& camera) {
    const auto& t = camera.transform();
    glm::vec3 eye = t.position(), forward = t.forward(), up = t.up();
    if (const auto* kick = camera.GetComponent<engine::ViewKick>(); kick && kick->strength() > 0) {
        const glm::vec3 right = t.right(), move = kick->offset();
        eye += right * move.x + up * move.y + forward * move.z;
        const glm::mat3 tip =
            glm::mat3(glm::rotate(glm::mat4(1.0f), glm::radians(kick->pitch()), right));
        forward = tip * forward;
        up = tip * up;
    }
    return glm::lookAtLH(eye, eye + forward, up);
}

// The camera: the player's first-person view, else the scene's camera object (tagged
// "MainCamera", as a menu's showcase camera is), else a view over the scene.
glm::mat4 ViewProjection(engine::World& world, float aspect, bool& playerView) {
    const glm::mat4 projection = glm::perspectiveLH_NO(glm::radians(60.0f), aspect, 0.05f, 300.0f);
    auto* fpc = world.FindObjectOfType<engine::FirstPersonController>();
    playerView = fpc && fpc->cameraObject;
    if (playerView) return projection * ViewFrom(fpc->camera());
    if (const auto* camera = world.FindWithTag("MainCamera")) return projection * ViewFrom(*camera);
    return projection * glm::lookAtLH(glm::vec3(0, 2, -4), glm::vec3(0, 1, 2), glm::vec3(0, 1, 0));
}

}  // namespace

SceneRenderer::SceneRenderer()
    : shadowProgram_("shadow", kShadowVertex, kShadowFragment),
      skyProgram_("sky", kSkyVertex, kSkyFragment) {
    for (int surface = 0; surface < kSurfaces; ++surface) {
        const std::string fragment =
            "#version 330 core\n#define SURFACE " + std::to_string(surface) + kFragment;
        programs_[static_cast<size_t>(surface)] =
            std::make_unique<GlProgram>("scene", kVertex, fragment.c_str());
        ok_ = ok_ && programs_[static_cast<size_t>(surface)]->ok();
    }
    // Shared corners are shaded once: the software renderer spends much of a frame on them.
    std::vector<Vertex> all;
    std::vector<GLuint> indices;
    for (int k = 0; k < kPrimitives; ++k) {
        std::vector<Vertex> corners;
        Primitive(static_cast<MeshPrimitive>(k), corners);
        ranges_[k].first = static_cast<GLint>(indices.size());
        std::map<std::array<float, 6>, GLuint> seen;
        for (const Vertex& v : corners) {
            const std::array<float, 6> key{v.p.x, v.p.y, v.p.z, v.n.x, v.n.y, v.n.z};
            auto [it, added] = seen.try_emplace(key, static_cast<GLuint>(all.size()));
            if (added) all.push_back(v);
            indices.push_back(it->second);
        }
        ranges_[k].count = static_cast<GLsizei>(indices.size()) - ranges_[k].first;
    }
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vertices_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.size() * sizeof(Vertex)), all.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &indices_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)),
                 indices.data(), GL_STATIC_DRAW);
    FloatAttribute(0, 3, sizeof(Vertex), 0);
    FloatAttribute(1, 3, sizeof(Vertex), sizeof(glm::vec3));
    glGenBuffers(1, &instances_);
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    for (int c = 0; c < 5; ++c) {
        const GLuint loc = static_cast<GLuint>(2 + c);
        FloatAttribute(loc, 4, sizeof(Instance), sizeof(glm::vec4) * static_cast<size_t>(c));
        glVertexAttribDivisor(loc, 1);
    }
    FloatAttribute(7, 1, sizeof(Instance), offsetof(Instance, surface));
    glVertexAttribDivisor(7, 1);
    glBindVertexArray(0);
    glGenVertexArrays(1, &skyVao_);

    // The sun's depth picture, compared in the lookup so that its edges come out soft.
    glGenTextures(1, &shadowDepth_);
    glBindTexture(GL_TEXTURE_2D, shadowDepth_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowSize, kShadowSize, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    GLint bound = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    glGenFramebuffers(1, &shadowTarget_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowTarget_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowDepth_, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    shadows_ =
        glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE && shadowProgram_.ok();
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
}

SceneRenderer::~SceneRenderer() {
    glDeleteFramebuffers(1, &shadowTarget_);
    glDeleteTextures(1, &shadowDepth_);
    glDeleteVertexArrays(1, &skyVao_);
    glDeleteBuffers(1, &instances_);
    glDeleteBuffers(1, &indices_);
    glDeleteBuffers(1, &vertices_);
    glDeleteVertexArrays(1, &vao_);
}

void SceneRenderer::AddPart(const engine::MeshPart& part, const glm::mat4& world, glm::vec4 color,
                            float surface, std::vector<Instance>* lists, bool casts) {
    glm::vec3 size = part.size;
    if (part.kind == MeshPrimitive::Plane) size.y = 1;
    glm::mat4 placed = glm::translate(world, part.offset);
    if (part.roll != 0) placed = glm::rotate(placed, glm::radians(part.roll), glm::vec3(0, 0, 1));
    const glm::mat4 model = glm::scale(placed, glm::max(size, glm::vec3(1e-4f)));
    // Left out when its bounding sphere lies wholly outside the view.
    const glm::vec4 centre = model[3];
    const float radius = 0.5f * std::sqrt(glm::dot(glm::vec3(model[0]), glm::vec3(model[0])) +
                                          glm::dot(glm::vec3(model[1]), glm::vec3(model[1])) +
                                          glm::dot(glm::vec3(model[2]), glm::vec3(model[2])));
    const int kind = static_cast<int>(part.kind);
    auto inside = [&](const glm::vec4* planes) {
        for (int i = 0; i < 6; ++i)
            if (glm::dot(planes[i], centre) < -radius) return false;
        return true;
    };
    // What stands in the sun's square casts a shadow, seen or not; a rounded box casts as a box
    // (its bevels are finer than a texel of the shadow map), and the smallest parts (a face's
    // eyes and brows) cast nothing a player could see.
    if (casts && lists == solid_ && shadows_ && radius > kSmallestCaster &&
        inside(shadowFrustum_)) {
        const int caster =
            part.kind == MeshPrimitive::RoundedBox ? static_cast<int>(MeshPrimitive::Box) : kind;
        casters_[caster].push_back({model, color, surface});
    }
    if (inside(frustum_)) lists[kind].push_back({model, color, surface});
}

glm::mat4 SceneRenderer::Posing::Place(const glm::mat4& world, glm::vec3 partOffset) const {
    if (!rig) return world;
    const glm::mat4 local = toFigure * world;
    const int joint = rig->JointAt(glm::vec3(local * glm::vec4(partOffset, 1)));
    return figure * rig->Placement(joint) * local;
}

void SceneRenderer::AddShape(const engine::Renderer& r, const glm::mat4& world,
                             const Posing& posing, bool outline, glm::vec4 outlineColor) {
    const engine::MeshShape fallback =
        r.shape.empty() ? FallbackShape(r.gameObject()) : engine::MeshShape{};
    const engine::MeshShape& shape = r.shape.empty() ? fallback : r.shape;
    for (const auto& part : shape.parts) {
        const size_t slot = static_cast<size_t>(std::max(part.materialSlot, 0));
        const std::string& material = slot < r.materials.size() ? r.materials[slot] : r.material();
        const glm::vec4 color = engine::MaterialColors::Of(material);
        if (color.a <= 0) continue;  // a material that shows nothing (no tattoo)
        const float surface = static_cast<float>(engine::MaterialColors::SurfaceOf(material));
        const glm::mat4 placed = posing.Place(world, part.offset);
        AddPart(part, placed, color, surface, solid_, r.castsShadows);
        if (outline) AddPart(part, placed, outlineColor, 0, outlined_);
    }
}

// A one-shot effect (what a hit leaves) bursts: blobs thrown out from where it struck, falling
// as they fly and shrinking away, each on a way of its own.
void SceneRenderer::AddBurst(const glm::vec3& at, glm::vec4 color, float age) {
    if (age >= kBurstSeconds) return;
    const float left = 1 - age / kBurstSeconds;
    for (int i = 0; i < kBurstBlobs; ++i) {
        const float fi = static_cast<float>(i);
        const glm::vec3 dir = glm::normalize(
            glm::vec3(std::sin(fi * 2.4f), 0.5f + 0.6f * std::cos(fi * 1.3f), std::cos(fi * 2.4f)));
        const float speed = 1.2f + 0.9f * std::fmod(fi * 0.618f, 1.0f);
        const glm::vec3 p = at + dir * speed * age - glm::vec3(0, 0.5f * kBurstFall * age * age, 0);
        const float size = (0.03f + 0.03f * std::fmod(fi * 0.382f, 1.0f)) * left;
        const glm::mat4 model = glm::scale(glm::translate(glm::mat4(1), p), glm::vec3(size));
        solid_[static_cast<int>(MeshPrimitive::Sphere)].push_back({model, color, 0});
    }
}

void SceneRenderer::AddParticles(engine::World& world) {
    for (auto* fx : world.FindObjectsOfType<engine::ParticleSystem>()) {
        if (!fx->isEmitting() || !fx->enabled()) continue;
        const auto& t = fx->gameObject().transform();
        const glm::vec3 at = t.position();
        const glm::vec4 color = engine::MaterialColors::Of(engine::Lower(fx->gameObject().name));
        if (!fx->loop) {
            AddBurst(at, color, fx->time());
            continue;
        }
        const float clock = static_cast<float>(world.time().time);
        for (int i = 0; i < 24; ++i) {
            // Each speck drifts out from the effect and starts again, on its own phase.
            const float fi = static_cast<float>(i);
            const float phase = std::fmod(clock * 0.8f + fi * 0.37f, 1.0f);
            const glm::vec3 dir = glm::normalize(glm::vec3(
                std::sin(fi * 2.3f), std::cos(fi * 1.7f) * 0.7f + 0.4f, std::cos(fi * 2.9f)));
            const glm::vec3 p = at + dir * (0.05f + 0.4f * phase);
            const glm::mat4 model = glm::scale(glm::translate(glm::mat4(1), p), glm::vec3(0.04f));
            solid_[static_cast<int>(MeshPrimitive::Box)].push_back({model, color, 0});
        }
    }
}

// A shape that tumbles turns over about its object's origin while its body flies free, across
// the way it flies; once the body stops (it struck, it landed) it stays as it last turned.
glm::mat4 SceneRenderer::Tumbled(const engine::Renderer& r, const glm::mat4& model, float dt) {
    auto [it, added] = tumbles_.try_emplace(&r);
    Tumble& t = it->second;
    t.seenInFrame = frameNumber_;
    const auto* body = r.gameObject().GetComponentInParent<engine::Rigidbody>();
    const bool flies = body && body->enabled() && !body->isKinematic &&
                       glm::length(body->velocity) > kTumbleFromSpeed &&
                       glm::length(body->angularVelocity) < kTurnsByItself;
    if (flies) {
        if (t.degrees == 0) {
            const glm::vec3 across = glm::cross(glm::vec3(0, 1, 0), body->velocity);
            t.axis = glm::length(across) > 1e-4f ? glm::normalize(across) : glm::vec3(1, 0, 0);
        }
        t.degrees = std::fmod(t.degrees + r.tumble * dt, 360.0f);
        if (t.degrees == 0) t.degrees = 1e-3f;  // it has begun, and keeps its axis
    }
    if (t.degrees == 0) return model;
    const glm::vec3 at(model[3]);
    return glm::translate(glm::mat4(1), at) *
           glm::rotate(glm::mat4(1), glm::radians(t.degrees), t.axis) *
           glm::translate(glm::mat4(1), -at) * model;
}

void SceneRenderer::Collect(engine::World& world) {
    ++frameNumber_;
    // Turned by the game's time since the last picture was worked out: a paused game holds it,
    // and a picture worked out again for the same moment turns nothing.
    const double now = world.time().time;
    const float dt = tumbledAt_ < 0 ? 0.0f : static_cast<float>(now - tumbledAt_);
    tumbledAt_ = now;
    for (const auto& g : world.objects()) {
        // Most objects draw nothing (bones, anchors, markers): passed over without a list.
        if (g->destroyPending() || !g->activeInHierarchy() || !g->GetComponent<engine::Renderer>())
            continue;
        const auto renderers = g->GetComponents<engine::Renderer>();
        const auto* outline = g->GetComponent<engine::Outline>();
        const bool lit = outline && outline->visible();
        const glm::mat4 model = g->transform().localToWorld();
        Posing posing;
        if (const auto* rig = g->GetComponentInParent<engine::PoseRig>();
            rig && rig->enabled() && rig->poses) {
            posing.rig = rig;
            posing.figure = rig->gameObject().transform().localToWorld();
            posing.toFigure = glm::inverse(posing.figure);
        }
        for (const auto* r : renderers)
            if (r->enabled())
                AddShape(*r, r->tumble > 0 ? Tumbled(*r, model, dt) : model, posing, lit,
                         lit ? outline->displayColor() : glm::vec4());
    }
    // What was not drawn this frame has gone (or hides): its turn is forgotten.
    std::erase_if(tumbles_,
                  [&](const auto& entry) { return entry.second.seenInFrame != frameNumber_; });
    AddParticles(world);
}

void SceneRenderer::DrawLists(std::vector<Instance>* lists, int surface) {
    for (int k = 0; k < kPrimitives; ++k) {
        const auto& list = lists[k];
        const auto run = surface < 0 ? std::ranges::subrange(list.begin(), list.end())
                                     : std::ranges::equal_range(list, static_cast<float>(surface),
                                                                {}, &Instance::surface);
        if (run.empty()) continue;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(run.size() * sizeof(Instance)),
                     &*run.begin(), GL_STREAM_DRAW);
        glDrawElementsInstanced(
            GL_TRIANGLES, ranges_[k].count, GL_UNSIGNED_INT,
            reinterpret_cast<void*>(static_cast<size_t>(ranges_[k].first) * sizeof(GLuint)),
            static_cast<GLsizei>(run.size()));
    }
}

bool SceneRenderer::Prepare(engine::World& world, int width, int height) {
    for (auto& list : solid_) list.clear();
    for (auto& list : outlined_) list.clear();
    for (auto& list : casters_) list.clear();
    frame_.width = width;
    frame_.height = height;
    if (!ok() || width <= 0 || height <= 0) {
        changed_ = ChangedArea::Whole(width, height);
        return true;
    }
    frame_.viewProjection =
        ViewProjection(world, static_cast<float>(width) / static_cast<float>(height), playerView_);
    // The six planes of the view (inside where dot(plane, point) >= 0), normalised so that
    // a distance can be compared with a radius.
    const glm::mat4 m = glm::transpose(frame_.viewProjection);
    const glm::vec4 planes[6] = {m[3] + m[0], m[3] - m[0], m[3] + m[1],
                                 m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    for (int i = 0; i < 6; ++i) frustum_[i] = planes[i] / glm::length(glm::vec3(planes[i]));

    frame_.toLight = glm::normalize(glm::vec3(-0.3f, 1.0f, -0.5f));
    frame_.lightColor = glm::vec3(1.1f);
    for (auto* light : world.FindObjectsOfType<engine::Light>()) {
        if (light->type != engine::LightType::Directional || !light->enabled()) continue;
        frame_.toLight = -light->gameObject().transform().forward();
        const glm::vec3 c(light->color);
        frame_.lightColor = c * c * light->intensity * 1.1f;
        break;
    }
    SunView();
    Collect(world);
    // Drawn by surface kind (a program each), and near to far within a kind, so that what is
    // hidden fails the depth test before it is shaded.
    for (auto& list : solid_)
        std::ranges::sort(list, [&](const Instance& a, const Instance& b) {
            if (a.surface != b.surface) return a.surface < b.surface;
            return glm::distance(glm::vec3(a.model[3]), frame_.eye) <
                   glm::distance(glm::vec3(b.model[3]), frame_.eye);
        });
    // What is drawn is all in the frame's values and the lists.
    frame_.instances.clear();
    size_t list = 0;
    for (const auto* lists : {solid_, outlined_, casters_})
        for (int k = 0; k < kPrimitives; ++k) {
            frame_.listSizes[list++] = lists[k].size();
            frame_.instances.insert(frame_.instances.end(), lists[k].begin(), lists[k].end());
        }
    const bool labelsChanged = labels_.Prepare(world, frame_.viewProjection, width, height);
    if (frame_.LooksLike(shown_) && !labelsChanged) return false;
    changed_.Add(labelsChanged ? ChangedArea::Whole(width, height) : frame_.ChangedFrom(shown_));
    shown_ = frame_;
    labels_.Shown();
    return true;
}

// Where on the picture `i` lies, by the corners of the unit cube its model matrix places (every
// primitive lies inside it); for what casts a shadow, down to where the sun's rays through those
// corners reach the ground (or a little below, for a pit) too. False when part of it lies behind
// the eye, where the picture has no place for it.
bool SceneRenderer::Frame::AddArea(const Instance& i, bool caster, ChangedArea& area) const {
    const glm::vec2 halfSize(static_cast<float>(width) / 2, static_cast<float>(height) / 2);
    int behind = 0, points = 0;
    ChangedArea box;
    const auto add = [&](const glm::vec3& p) {
        const glm::vec4 clip = viewProjection * glm::vec4(p, 1);
        ++points;
        if (clip.w <= 1e-4f) {
            ++behind;
            return;
        }
        box.Add((glm::vec2(clip) / clip.w + 1.0f) * halfSize);
    };
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 p = i.model * glm::vec4(static_cast<float>(corner & 1) - 0.5f,
                                                static_cast<float>((corner >> 1) & 1) - 0.5f,
                                                static_cast<float>((corner >> 2) & 1) - 0.5f, 1);
        add(p);
        if (caster && toLight.y > 0.1f && p.y > kLowestGround)
            add(p - toLight * std::min((p.y - kLowestGround) / toLight.y, kShadowReach * 2));
    }
    if (behind == points) return true;  // wholly behind the eye, and its shadow too
    if (behind > 0) return false;
    area.Add(box);
    return true;
}

// What differs between this picture and `o`: the shapes in one and not the other (moved, come or
// gone), each list matched as a set; everything when the view, the sun or the size changed.
ChangedArea SceneRenderer::Frame::ChangedFrom(const Frame& o) const {
    const ChangedArea whole = ChangedArea::Whole(width, height);
    if (width != o.width || height != o.height || viewProjection != o.viewProjection ||
        sunViewProjection != o.sunViewProjection || toLight != o.toLight ||
        lightColor != o.lightColor)
        return whole;
    ChangedArea area;
    bool seen = true;  // every change has a place on the picture
    size_t at = 0, oat = 0;
    for (size_t list = 0; list < listSizes.size(); ++list) {
        const bool caster = list >= 2 * static_cast<size_t>(kPrimitives);
        EachUnmatched(std::span(instances).subspan(at, listSizes[list]),
                      std::span(o.instances).subspan(oat, o.listSizes[list]),
                      [&](const Instance& i) { seen = AddArea(i, caster, area) && seen; });
        at += listSizes[list];
        oat += o.listSizes[list];
    }
    return seen ? area : whole;
}

// The same shapes in the same colours, none moved on screen or turned (which changes its
// shading) by more than a player can see.
bool SceneRenderer::Frame::LooksLike(const Frame& o) const {
    if (width != o.width || height != o.height || listSizes != o.listSizes ||
        !Within(toLight, o.toLight, kUnseenShade) ||
        !Within(lightColor, o.lightColor, kUnseenShade))
        return false;
    const bool sameView = viewProjection == o.viewProjection;
    const glm::vec2 halfSize(static_cast<float>(width) / 2, static_cast<float>(height) / 2);
    for (size_t i = 0; i < instances.size(); ++i) {
        const Instance &a = instances[i], &b = o.instances[i];
        if (sameView && std::memcmp(&a, &b, sizeof(Instance)) == 0) continue;
        if (a.surface != b.surface || !Within(a.color, b.color, kUnseenShade)) return false;
        for (int axis = 0; axis < 3; ++axis)
            if (!Within(glm::normalize(glm::vec3(a.model[axis])),
                        glm::normalize(glm::vec3(b.model[axis])), kUnseenShade))
                return false;
        // Every primitive lies inside the unit cube its model matrix places: its corners on
        // screen bound how far the shape moved.
        const glm::mat4 toScreenA = viewProjection * a.model,
                        toScreenB = o.viewProjection * b.model;
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec4 p(static_cast<float>(corner & 1) - 0.5f,
                              static_cast<float>((corner >> 1) & 1) - 0.5f,
                              static_cast<float>((corner >> 2) & 1) - 0.5f, 1);
            if (!SeenInPlace(toScreenA * p, toScreenB * p, halfSize)) return false;
        }
    }
    return true;
}

// The sun's square follows the guard's eyes: centred a little ahead of where he stands, moved in
// whole texels so that shadow edges do not crawl as he turns.
void SceneRenderer::SunView() {
    const glm::mat4 toWorld = glm::inverse(frame_.viewProjection);
    const glm::vec4 e = toWorld * glm::vec4(0, 0, -1, 1), f = toWorld * glm::vec4(0, 0, 1, 1);
    frame_.eye = glm::vec3(e) / e.w;
    glm::vec3 ahead = glm::vec3(f) / f.w - frame_.eye;
    ahead.y = 0;
    if (glm::length(ahead) > 1e-4f) ahead = glm::normalize(ahead);
    const glm::vec3 up =
        std::abs(frame_.toLight.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::mat4 look = glm::lookAtLH(glm::vec3(0), -frame_.toLight, up);
    glm::vec3 centre = look * glm::vec4(frame_.eye + ahead * (kShadowReach * 0.35f), 1);
    const float texel = 2 * kShadowReach / kShadowSize;
    centre = glm::floor(centre / texel) * texel;
    const glm::mat4 box =
        glm::orthoLH_NO(centre.x - kShadowReach, centre.x + kShadowReach, centre.y - kShadowReach,
                        centre.y + kShadowReach, centre.z - kShadowDepth, centre.z + kShadowDepth);
    frame_.sunViewProjection = box * look;
    const glm::mat4 m = glm::transpose(frame_.sunViewProjection);
    const glm::vec4 planes[6] = {m[3] + m[0], m[3] - m[0], m[3] + m[1],
                                 m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    for (int i = 0; i < 6; ++i) shadowFrustum_[i] = planes[i] / glm::length(glm::vec3(planes[i]));
}

// A caster that moved by half a texel or less since the map was drawn (a figure breathing as it
// stands), across the sun's view or along it, shows no different in it; as moves are measured
// from the map drawn, a slow creep is drawn once it adds up.
bool SceneRenderer::ShadowStillHolds(const std::vector<glm::mat4>& casters) const {
    if (frame_.sunViewProjection != shadowView_ || casters.size() != shadowCasters_.size())
        return false;
    const glm::vec2 halfSize(kShadowSize / 2.0f);
    for (size_t i = 0; i < casters.size(); ++i) {
        const glm::mat4 &now = casters[i], &drawn = shadowCasters_[i];
        if (now == drawn) continue;
        const glm::mat4 a = shadowView_ * now, b = shadowView_ * drawn;
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec4 p(static_cast<float>(corner & 1) - 0.5f,
                              static_cast<float>((corner >> 1) & 1) - 0.5f,
                              static_cast<float>((corner >> 2) & 1) - 0.5f, 1);
            const glm::vec4 pa = a * p, pb = b * p;
            if (!SeenInPlace(pa, pb, halfSize) ||
                std::abs(pa.z - pb.z) * kShadowDepth > kShadowReach / kShadowSize)
                return false;
        }
    }
    return true;
}

// The shadow map is drawn again only when the sun's square or a caster moved since the last time
// by more than it can show, and then only where it changed.
void SceneRenderer::DrawShadows() {
    std::vector<glm::mat4> casters;
    for (const auto& list : casters_)
        for (const auto& instance : list) casters.push_back(instance.model);
    if (ShadowStillHolds(casters)) return;
    ++shadowMapsDrawn_;
    // With the sun's square where it was, only the texels of the casters that moved, came or
    // went are drawn again.
    ChangedArea area = ChangedArea::Whole(kShadowSize, kShadowSize);
    if (frame_.sunViewProjection == shadowView_) {
        area = {};
        EachUnmatched(std::span(std::as_const(casters)), std::span(std::as_const(shadowCasters_)),
                      [&](const glm::mat4& model) {
                          const glm::mat4 toMap = frame_.sunViewProjection * model;
                          for (int corner = 0; corner < 8; ++corner) {
                              const glm::vec4 p =
                                  toMap * glm::vec4(static_cast<float>(corner & 1) - 0.5f,
                                                    static_cast<float>((corner >> 1) & 1) - 0.5f,
                                                    static_cast<float>((corner >> 2) & 1) - 0.5f,
                                                    1);
                              area.Add((glm::vec2(p) / p.w + 1.0f) * (kShadowSize / 2.0f));
                          }
                      });
    }
    shadowView_ = frame_.sunViewProjection;
    shadowCasters_ = std::move(casters);
    GLint bound = 0, viewport[4];
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    glGetIntegerv(GL_VIEWPORT, viewport);
    // The map's own part, whatever part of the picture is being drawn again.
    const bool scissored = glIsEnabled(GL_SCISSOR_TEST);
    GLint pictureScissor[4];
    glGetIntegerv(GL_SCISSOR_BOX, pictureScissor);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowTarget_);
    glViewport(0, 0, kShadowSize, kShadowSize);
    const auto [x, y, w, h] = area.Pixels(kShadowSize, kShadowSize);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    // The faces turned away from the sun cast: half the work, and no shadow of a face on
    // itself. A flat plane (a floor) casts nothing.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    glUseProgram(shadowProgram_.id());
    glUniformMatrix4fv(shadowProgram_.Uniform("viewProjection"), 1, GL_FALSE,
                       glm::value_ptr(frame_.sunViewProjection));
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    DrawLists(casters_);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glCullFace(GL_BACK);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glScissor(pictureScissor[0], pictureScissor[1], pictureScissor[2], pictureScissor[3]);
    if (!scissored) glDisable(GL_SCISSOR_TEST);
}

// Drawn last, at the far end of the depth range, so that only what nothing covers is shaded.
void SceneRenderer::DrawSky() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glUseProgram(skyProgram_.id());
    const glm::mat4 toWorld = glm::inverse(frame_.viewProjection);
    glUniformMatrix4fv(skyProgram_.Uniform("toWorld"), 1, GL_FALSE, glm::value_ptr(toWorld));
    glUniform3fv(skyProgram_.Uniform("horizon"), 1, glm::value_ptr(kHorizon));
    glUniform3fv(skyProgram_.Uniform("zenith"), 1, glm::value_ptr(kZenith));
    glUniform3fv(skyProgram_.Uniform("ground"), 1, glm::value_ptr(kGround));
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

// Gives a scene program this frame's view, light and shadow map.
void SceneRenderer::UseProgram(const GlProgram& program, bool shell) {
    glUseProgram(program.id());
    glUniformMatrix4fv(program.Uniform("viewProjection"), 1, GL_FALSE,
                       glm::value_ptr(frame_.viewProjection));
    glUniform3fv(program.Uniform("lightDirection"), 1, glm::value_ptr(frame_.toLight));
    glUniform3fv(program.Uniform("lightColor"), 1, glm::value_ptr(frame_.lightColor));
    glUniform3fv(program.Uniform("skyAmbient"), 1, glm::value_ptr(kSkyAmbient));
    glUniform3fv(program.Uniform("groundAmbient"), 1, glm::value_ptr(kGroundAmbient));
    glUniform3fv(program.Uniform("eye"), 1, glm::value_ptr(frame_.eye));
    glUniform3fv(program.Uniform("haze"), 1, glm::value_ptr(kHorizon));
    glUniform1f(program.Uniform("hazeDensity"), kHazeDensity);
    // Without a shadow map the lookup falls outside it: everything is in the sun.
    const glm::mat4 sun = shadows_ ? frame_.sunViewProjection : glm::mat4(0.0f);
    glUniformMatrix4fv(program.Uniform("lightMatrix"), 1, GL_FALSE, glm::value_ptr(sun));
    glUniform1i(program.Uniform("shadowMap"), 0);
    // The outline: the same shapes a little larger, in the outline's colour.
    glUniform1f(program.Uniform("shell"), shell ? 0.012f : 0.0f);
    glUniform1f(program.Uniform("unlit"), shell ? 1.0f : 0.0f);
}

void SceneRenderer::Submit() {
    if (!ok() || frame_.width <= 0 || frame_.height <= 0) return;
    if (shadows_) DrawShadows();
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadowDepth_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, instances_);

    glCullFace(GL_BACK);
    for (int surface = 0; surface < kSurfaces; ++surface) {
        UseProgram(*programs_[static_cast<size_t>(surface)], false);
        DrawLists(solid_, surface);
    }
    // The shells are drawn inside out.
    glCullFace(GL_FRONT);
    UseProgram(*programs_[0], true);
    DrawLists(outlined_);
    glCullFace(GL_BACK);
    glBindTexture(GL_TEXTURE_2D, 0);
    if (skyProgram_.ok()) DrawSky();
    glBindVertexArray(0);
    labels_.Submit();
}

}  // namespace frontend
