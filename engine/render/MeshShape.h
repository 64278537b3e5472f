// The shape a renderer draws, since the game ships no model files: one primitive or a small
// list of them, each with its size and its offset from the object. The window front end draws
// the parts in the renderer's material colour (part by part in the slot it names, so a client's
// head shows skin and eyes); headless, it is only data.
#pragma once

#include <glm/glm.hpp>
#include <vector>

namespace engine {

// A rounded box is a box whose edges and corners are bevelled, a fifth of its size round.
enum class MeshPrimitive { Box, Sphere, Capsule, Cylinder, Plane, RoundedBox };

struct MeshPart {
    MeshPrimitive kind = MeshPrimitive::Box;
    // Full extents: a box's (or rounded box's) sides; a sphere's, capsule's or cylinder's width,
    // height and depth (a capsule and a cylinder stand along Y); a plane lies in XZ and ignores y.
    glm::vec3 size{1.0f};
    glm::vec3 offset{0.0f};  // the part's centre in the object's own frame
    int materialSlot = 0;    // which of the renderer's materials colours it
    float roll = 0;          // degrees turned about the object's Z axis (a part's tilt on a face)
};

struct MeshShape {
    std::vector<MeshPart> parts;  // empty: the front end falls back on the object's collider

    bool empty() const { return parts.empty(); }
    static MeshShape Of(MeshPrimitive kind, glm::vec3 size, glm::vec3 offset = {}, int slot = 0) {
        return {{{kind, size, offset, slot}}};
    }
    MeshShape& Add(MeshPrimitive kind, glm::vec3 size, glm::vec3 offset = {}, int slot = 0) {
        parts.push_back({kind, size, offset, slot});
        return *this;
    }
};

}  // namespace engine
