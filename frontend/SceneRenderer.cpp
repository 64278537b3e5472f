/*
 * Draws the world's shapes from five primitives, each drawn with one instanced call per pass.
 * Prepare works out the camera, view planes and light, gathers a matrix and colour for each part
 * in view into per-primitive lists, and compares the result with the last picture it reported as
 * new. Submit uploads those lists and draws the solid shapes, the outlines and then the labels, so
 * Prepare must run first. The value of MeshPrimitive is the index that ties index ranges, solid
 * lists and outline lists together.
 */
#include "frontend/SceneRenderer.h"

#include <array>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <map>
#include <utility>

#include "engine/BoxCollider.h"
#include "engine/CapsuleCollider.h"
#include "engine/FirstPersonController.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/MaterialColors.h"
#include "engine/Outline.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "engine/SphereCollider.h"
#include "engine/Strings.h"
#include "engine/World.h"
#include "frontend/UnseenChange.h"

namespace frontend {

namespace {

using engine::MeshPrimitive;

// Matches the five kinds that Primitive builds. The constructor casts 0 to 4 to MeshPrimitive, and
// AddPart indexes the lists by kind, so a further kind needs a larger count as well as its own
// case.
constexpr int kPrimitives = 5;

// The matrix takes locations 2 to 5, one per column, so the colour sits at 6; the constructor's
// attributes must agree. The scale is read from the column lengths. With an X scale of 2, a
// normal's x is divided by 4 and then doubled by the matrix, a net half, which keeps it at right
// angles to the stretched surface. The small floor prevents a division by zero.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in mat4 model;
layout(location = 6) in vec4 color;
uniform mat4 viewProjection;
uniform float shell;  // how far an outline shell stands out, in world units
out vec3 worldNormal;
out vec4 tint;
void main() {
    vec3 scale = vec3(length(model[0].xyz), length(model[1].xyz), length(model[2].xyz));
    vec4 world = model * vec4(position, 1.0);
    // Normals of a scaled primitive: the model's rotation applied to normal / scale.
    worldNormal = normalize(mat3(model) * (normal / max(scale * scale, vec3(1e-8))));
    world.xyz += worldNormal * shell;
    tint = color;
    gl_Position = viewProjection * world;
}
)";

// `ambient` is what a face turned away from the light still gets. With ambient 0.45 and a light of
// 0.8, a face straight towards the light shows 1.25 times its tint and one turned away 0.45 times.
// `unlit` at 1 skips the shading, as the outline pass wants.
const char* kFragment = R"(#version 330 core
in vec3 worldNormal;
in vec4 tint;
uniform vec3 lightDirection;  // towards the light
uniform vec3 lightColor;
uniform float ambient;
uniform float unlit;
out vec4 fragColor;
void main() {
    float diffuse = max(dot(normalize(worldNormal), lightDirection), 0.0);
    vec3 lit = tint.rgb * (ambient + diffuse * lightColor);
    fragColor = vec4(mix(lit, tint.rgb, unlit), tint.a);
}
)";

// The constructor's attribute offsets rest on this order, position then normal, with nothing
// between them.
struct Vertex {
    glm::vec3 p, n;
};

// Unit primitives (1 across, centred on the origin). Each triangle's right-handed normal points
// out; the scene is seen through a left-handed camera (forward +Z), so on screen the front
// faces wind clockwise.
void Box(std::vector<Vertex>& v) {
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {-1.0f, 1.0f}) {
            glm::vec3 n(0), u(0), w(0);
            n[axis] = sign;
            u[(axis + 1) % 3] = 1;
            w[(axis + 2) % 3] = 1;
            // u and w follow n in cyclic order, so u x w points along +n: for +X they are Y and Z.
            // On the negative side that product would point inwards, and swapping the two turns
            // the winding round.
            if (sign < 0) std::swap(u, w);
            const glm::vec3 c = n * 0.5f;
            const glm::vec3 q[4] = {c - (u + w) * 0.5f, c + (u - w) * 0.5f, c + (u + w) * 0.5f,
                                    c + (w - u) * 0.5f};
            for (int i : {0, 1, 2, 0, 2, 3}) v.push_back({q[i], n});
        }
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
        // Only an upper side: the solid pass culls back faces, so a plane cannot be seen from
        // below.
        case MeshPrimitive::Plane:
            for (glm::vec3 p :
                 {glm::vec3(-0.5f, 0, -0.5f), glm::vec3(-0.5f, 0, 0.5f), glm::vec3(0.5f, 0, 0.5f),
                  glm::vec3(-0.5f, 0, -0.5f), glm::vec3(0.5f, 0, 0.5f), glm::vec3(0.5f, 0, -0.5f)})
                v.push_back({p, {0, 1, 0}});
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

// The camera: the player's first-person view, else the scene's camera object (tagged
// "MainCamera", as a menu's showcase camera is), else a view over the scene.
glm::mat4 ViewProjection(engine::World& world, float aspect, bool& playerView) {
    // Left-handed, with clip depth from -1 to 1 as OpenGL expects by default; Prepare's near and
    // far planes rely on that range. The 60 degrees are the vertical angle, so a wider window
    // shows more at the sides. Nothing beyond 300 units is drawn.
    const glm::mat4 projection = glm::perspectiveLH_NO(glm::radians(60.0f), aspect, 0.05f, 300.0f);
    auto* fpc = world.FindObjectOfType<engine::FirstPersonController>();
    // A controller without a camera object is passed over here, before camera() is called on it.
    playerView = fpc && fpc->cameraObject;
    if (playerView) {
        const auto& t = fpc->camera().transform();
        const glm::vec3 eye = t.position();
        return projection * glm::lookAtLH(eye, eye + t.forward(), t.up());
    }
    if (const auto* camera = world.FindWithTag("MainCamera")) {
        const auto& t = camera->transform();
        return projection * glm::lookAtLH(t.position(), t.position() + t.forward(), t.up());
    }
    return projection * glm::lookAtLH(glm::vec3(0, 2, -4), glm::vec3(0, 1, 2), glm::vec3(0, 1, 0));
}

}  // namespace

SceneRenderer::SceneRenderer() : program_("scene", kVertex, kFragment) {
    // Shared corners are shaded once: the software renderer spends much of a frame on them.
    std::vector<Vertex> all;
    std::vector<GLuint> indices;
    for (int k = 0; k < kPrimitives; ++k) {
        std::vector<Vertex> corners;
        Primitive(static_cast<MeshPrimitive>(k), corners);
        // Counted in indices, not bytes; DrawLists turns it into a byte offset.
        ranges_[k].first = static_cast<GLint>(indices.size());
        // Fresh for each primitive, so corners are merged only within one. Position and normal
        // must both match: a box keeps 24 of its 36 corners, since each face has its own normal.
        std::map<std::array<float, 6>, GLuint> seen;
        for (const Vertex& v : corners) {
            const std::array<float, 6> key{v.p.x, v.p.y, v.p.z, v.n.x, v.n.y, v.n.z};
            // The index counts from the start of the shared vertex array, not of this primitive,
            // so drawing needs no base vertex.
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
    // The vertex array records this binding, so it has to be made while vao_ is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)),
                 indices.data(), GL_STATIC_DRAW);
    FloatAttribute(0, 3, sizeof(Vertex), 0);
    FloatAttribute(1, 3, sizeof(Vertex), sizeof(glm::vec3));
    glGenBuffers(1, &instances_);
    // An attribute remembers the buffer bound when it is set up: 0 and 1 above read vertices_, and
    // those below read instances_. Moving this line would feed them from the wrong buffer.
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    // Five vec4s per Instance: the matrix columns at bytes 0, 16, 32 and 48 for locations 2 to 5,
    // then the colour at 64 for location 6. The divisor of 1 advances them once per instance
    // instead of once per vertex.
    for (int c = 0; c < 5; ++c) {
        const GLuint loc = static_cast<GLuint>(2 + c);
        FloatAttribute(loc, 4, sizeof(Instance), sizeof(glm::vec4) * static_cast<size_t>(c));
        glVertexAttribDivisor(loc, 1);
    }
    glBindVertexArray(0);
}

SceneRenderer::~SceneRenderer() {
    glDeleteBuffers(1, &instances_);
    glDeleteBuffers(1, &indices_);
    glDeleteBuffers(1, &vertices_);
    glDeleteVertexArrays(1, &vao_);
}

void SceneRenderer::AddPart(const engine::MeshPart& part, const glm::mat4& world, glm::vec4 color,
                            std::vector<Instance>* lists) {
    glm::vec3 size = part.size;
    // A plane's points all have y 0, so the height does not alter the picture; 1 gives its matrix
    // a proper Y axis whatever the part says.
    if (part.kind == MeshPrimitive::Plane) size.y = 1;
    // The floor also catches zero and negative sizes, which would otherwise flatten or mirror the
    // shape. LooksLike normalises these axes, and one of no length has no direction.
    const glm::mat4 model =
        glm::scale(glm::translate(world, part.offset), glm::max(size, glm::vec3(1e-4f)));
    // Left out when its bounding sphere lies wholly outside the view.
    const glm::vec4 centre = model[3];
    // Half the diagonal of the box that the matrix makes of a unit cube: a part of 2 x 1 x 2 in an
    // unscaled object gives 0.5 * sqrt(4 + 1 + 4) = 1.5.
    const float radius = 0.5f * std::sqrt(glm::dot(glm::vec3(model[0]), glm::vec3(model[0])) +
                                          glm::dot(glm::vec3(model[1]), glm::vec3(model[1])) +
                                          glm::dot(glm::vec3(model[2]), glm::vec3(model[2])));
    // Prepare must have set the planes for this frame's camera. One plane is enough to reject a
    // part; a sphere just off a corner of the view may pass all six and is merely drawn for
    // nothing.
    for (const glm::vec4& plane : frustum_)
        if (glm::dot(plane, centre) < -radius) return;
    lists[static_cast<int>(part.kind)].push_back({model, color});
}

void SceneRenderer::AddShape(const engine::Renderer& r, const glm::mat4& world, bool outline,
                             glm::vec4 outlineColor) {
    // Held in a local because `shape` below may refer to it for the whole loop.
    const engine::MeshShape fallback =
        r.shape.empty() ? FallbackShape(r.gameObject()) : engine::MeshShape{};
    const engine::MeshShape& shape = r.shape.empty() ? fallback : r.shape;
    for (const auto& part : shape.parts) {
        // A negative slot counts as 0, and a slot past the end of the list takes the renderer's
        // main material: slot 2 on a renderer with two materials does so.
        const size_t slot = static_cast<size_t>(std::max(part.materialSlot, 0));
        const std::string& material = slot < r.materials.size() ? r.materials[slot] : r.material();
        const glm::vec4 color = engine::MaterialColors::Of(material);
        if (color.a <= 0) continue;  // a material that shows nothing (no tattoo)
        AddPart(part, world, color, solid_);
        if (outline) AddPart(part, world, outlineColor, outlined_);
    }
}

void SceneRenderer::AddParticles(engine::World& world) {
    for (auto* fx : world.FindObjectsOfType<engine::ParticleSystem>()) {
        if (!fx->isEmitting() || !fx->enabled()) continue;
        const auto& t = fx->gameObject().transform();
        const glm::vec3 at = t.position();
        // The effect's colour is looked up by its object's name in lower case, as if that were a
        // material.
        const glm::vec4 color = engine::MaterialColors::Of(engine::Lower(fx->gameObject().name));
        const float clock = static_cast<float>(world.time().time);
        for (int i = 0; i < 24; ++i) {
            // Each speck drifts out from the effect and starts again, on its own phase.
            const float fi = static_cast<float>(i);
            // A cycle lasts 1 / 0.8 = 1.25 seconds. At clock 1, speck 2 has 0.8 + 0.74 = 1.54, so
            // its phase is 0.54 and it stands 0.05 + 0.4 * 0.54 = 0.266 units out. Its direction
            // depends on its number alone, so it keeps to one line.
            const float phase = std::fmod(clock * 0.8f + fi * 0.37f, 1.0f);
            const glm::vec3 dir = glm::normalize(glm::vec3(
                std::sin(fi * 2.3f), std::cos(fi * 1.7f) * 0.7f + 0.4f, std::cos(fi * 2.9f)));
            const glm::vec3 p = at + dir * (0.05f + 0.4f * phase);
            const glm::mat4 model = glm::scale(glm::translate(glm::mat4(1), p), glm::vec3(0.04f));
            // Specks go straight into the list, without AddPart's test against the view.
            solid_[static_cast<int>(MeshPrimitive::Box)].push_back({model, color});
        }
    }
}

void SceneRenderer::Collect(engine::World& world) {
    for (const auto& g : world.objects()) {
        // Most objects draw nothing (bones, anchors, markers): passed over without a list.
        if (g->destroyPending() || !g->activeInHierarchy() ||
            !g->GetComponent<engine::Renderer>())
            continue;
        const auto renderers = g->GetComponents<engine::Renderer>();
        const auto* outline = g->GetComponent<engine::Outline>();
        const bool lit = outline && outline->visible();
        const glm::mat4 model = g->transform().localToWorld();
        for (const auto* r : renderers)
            if (r->enabled()) AddShape(*r, model, lit, lit ? outline->displayColor() : glm::vec4());
    }
    AddParticles(world);
}

// Expects vao_ and instances_ to be bound. Each list replaces the contents of the one instance
// buffer just before its draw; glBufferData gives it new storage, so the draws already issued keep
// the data they were given.
void SceneRenderer::DrawLists(std::vector<Instance>* lists) {
    for (int k = 0; k < kPrimitives; ++k) {
        const auto& list = lists[k];
        if (list.empty()) continue;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.size() * sizeof(Instance)),
                     list.data(), GL_STREAM_DRAW);
        glDrawElementsInstanced(
            GL_TRIANGLES, ranges_[k].count, GL_UNSIGNED_INT,
            reinterpret_cast<void*>(static_cast<size_t>(ranges_[k].first) * sizeof(GLuint)),
            static_cast<GLsizei>(list.size()));
    }
}

bool SceneRenderer::Prepare(engine::World& world, int width, int height) {
    for (auto& list : solid_) list.clear();
    for (auto& list : outlined_) list.clear();
    frame_.width = width;
    frame_.height = height;
    // With nothing to draw the frame still counts as new, and shown_ stays as it was. Submit makes
    // the same test and returns.
    if (!ok() || width <= 0 || height <= 0) return true;
    frame_.viewProjection =
        ViewProjection(world, static_cast<float>(width) / static_cast<float>(height), playerView_);
    // The six planes of the view (inside where dot(plane, point) >= 0), normalised so that
    // a distance can be compared with a radius.
    const glm::mat4 m = glm::transpose(frame_.viewProjection);
    const glm::vec4 planes[6] = {m[3] + m[0], m[3] - m[0], m[3] + m[1],
                                 m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    for (int i = 0; i < 6; ++i) frustum_[i] = planes[i] / glm::length(glm::vec3(planes[i]));
    Collect(world);

    // The light used when the scene has no enabled directional one; otherwise the first found
    // replaces it. A white light of intensity 1 comes to the same 0.8.
    frame_.toLight = glm::normalize(glm::vec3(-0.3f, 1.0f, -0.5f));
    frame_.lightColor = glm::vec3(0.8f);
    for (auto* light : world.FindObjectsOfType<engine::Light>()) {
        if (light->type != engine::LightType::Directional || !light->enabled()) continue;
        frame_.toLight = -light->gameObject().transform().forward();
        frame_.lightColor = glm::vec3(light->color) * light->intensity * 0.8f;
        break;
    }
    // What is drawn is all in the frame's values and the lists.
    frame_.instances.clear();
    size_t list = 0;
    // The braces hold pointers to the two arrays, so no list is copied here. Sizes 0 to 4 are the
    // solid lists and 5 to 9 the outlined ones, and the instances are joined in that same order.
    for (const auto* lists : {solid_, outlined_})
        for (int k = 0; k < kPrimitives; ++k) {
            frame_.listSizes[list++] = lists[k].size();
            frame_.instances.insert(frame_.instances.end(), lists[k].begin(), lists[k].end());
        }
    // Called before the test below, not inside it, so the labels are worked out even when the
    // shapes have changed.
    const bool labelsChanged = labels_.Prepare(world, frame_.viewProjection, width, height);
    if (frame_.LooksLike(shown_) && !labelsChanged) return false;
    // Only a frame reported as new becomes the one to compare with. A slow drift is therefore
    // measured from the last new picture and adds up until it shows, instead of passing unnoticed
    // in small steps.
    shown_ = frame_;
    labels_.Shown();
    return true;
}

// The same shapes in the same colours, none moved on screen or turned (which changes its
// shading) by more than a player can see.
bool SceneRenderer::Frame::LooksLike(const Frame& o) const {
    // Equal list sizes also mean that instance i is of the same primitive and pass in both frames,
    // and that o.instances[i] exists.
    if (width != o.width || height != o.height || listSizes != o.listSizes ||
        !Within(toLight, o.toLight, kUnseenShade) ||
        !Within(lightColor, o.lightColor, kUnseenShade))
        return false;
    const bool sameView = viewProjection == o.viewProjection;
    const glm::vec2 halfSize(static_cast<float>(width) / 2, static_cast<float>(height) / 2);
    for (size_t i = 0; i < instances.size(); ++i) {
        const Instance &a = instances[i], &b = o.instances[i];
        // The quick way out for things at rest under a still camera: identical bytes land on
        // identical pixels.
        if (sameView && std::memcmp(&a, &b, sizeof(Instance)) == 0) continue;
        if (!Within(a.color, b.color, kUnseenShade)) return false;
        // Normalised, so this compares only which way the axes point; a change of size is left to
        // the corners below.
        for (int axis = 0; axis < 3; ++axis)
            if (!Within(glm::normalize(glm::vec3(a.model[axis])),
                        glm::normalize(glm::vec3(b.model[axis])), kUnseenShade))
                return false;
        // Every primitive lies inside the unit cube its model matrix places: its corners on
        // screen bound how far the shape moved.
        const glm::mat4 toScreenA = viewProjection * a.model,
                        toScreenB = o.viewProjection * b.model;
        for (int corner = 0; corner < 8; ++corner) {
            // The three bits of `corner` choose the side on X, Y and Z: corner 5, binary 101, is
            // (0.5, -0.5, 0.5).
            const glm::vec4 p(static_cast<float>(corner & 1) - 0.5f,
                              static_cast<float>((corner >> 1) & 1) - 0.5f,
                              static_cast<float>((corner >> 2) & 1) - 0.5f, 1);
            if (!SeenInPlace(toScreenA * p, toScreenB * p, halfSize)) return false;
        }
    }
    return true;
}

void SceneRenderer::Submit() {
    if (!ok() || frame_.width <= 0 || frame_.height <= 0) return;
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    // OpenGL takes counter-clockwise as the front by default, which would make the culling below
    // drop the near sides.
    glFrontFace(GL_CW);
    // Without blending, alpha has no effect on the shapes: a colour is either left out by
    // AddShape, at 0 or less, or drawn solid.
    glDisable(GL_BLEND);
    glUseProgram(program_.id());
    glUniformMatrix4fv(program_.Uniform("viewProjection"), 1, GL_FALSE,
                       glm::value_ptr(frame_.viewProjection));
    glUniform3fv(program_.Uniform("lightDirection"), 1, glm::value_ptr(frame_.toLight));
    glUniform3fv(program_.Uniform("lightColor"), 1, glm::value_ptr(frame_.lightColor));
    glUniform1f(program_.Uniform("ambient"), 0.45f);
    glBindVertexArray(vao_);
    // The array buffer binding is not part of the vertex array, so it is made separately for the
    // uploads in DrawLists.
    glBindBuffer(GL_ARRAY_BUFFER, instances_);

    glCullFace(GL_BACK);
    glUniform1f(program_.Uniform("shell"), 0.0f);
    glUniform1f(program_.Uniform("unlit"), 0.0f);
    DrawLists(solid_);
    // The outline: the same shapes a little larger, inside out, in the outline's colour.
    glCullFace(GL_FRONT);
    // Only the far sides of the swollen shapes are left. The depth test hides them behind the
    // solid shape, except for a rim that stands out by 0.012 world units.
    glUniform1f(program_.Uniform("shell"), 0.012f);
    glUniform1f(program_.Uniform("unlit"), 1.0f);
    DrawLists(outlined_);
    // Back to the usual culling before the labels are drawn.
    glCullFace(GL_BACK);
    glBindVertexArray(0);
    labels_.Submit();
}

}  // namespace frontend
