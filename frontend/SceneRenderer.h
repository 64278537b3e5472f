// Draws the 3D scene: every live renderer's shape in its material colours, seen from the
// guard's first-person camera, lit by the scene's directional light plus an ambient term, with
// depth and back-face culling. An object whose outline is lit gets a coloured shell around
// it; a playing particle effect shows as a small cloud of bright specks.
#pragma once

#include <epoxy/gl.h>

#include <glm/glm.hpp>
#include <vector>

#include "engine/MeshShape.h"
#include "frontend/GlProgram.h"

namespace engine {
class GameObject;
class Renderer;
class World;
}  // namespace engine

namespace frontend {

class SceneRenderer {
  public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool ok() const { return program_.ok(); }
    // Draws into the bound framebuffer of `width` x `height` pixels.
    void Draw(engine::World& world, int width, int height);

  private:
    struct Instance {
        glm::mat4 model;
        glm::vec4 color;
    };
    // One primitive's vertices in the shared buffer.
    struct Range {
        GLint first = 0;  // in the index buffer
        GLsizei count = 0;
    };

    void Collect(engine::World& world);
    void AddShape(const engine::Renderer& r, const glm::mat4& world, bool outline,
                  glm::vec4 outlineColor);
    void AddPart(const engine::MeshPart& part, const glm::mat4& world, glm::vec4 color,
                 std::vector<Instance>* lists);
    void AddParticles(engine::World& world);
    void DrawLists(std::vector<Instance>* lists);

    GlProgram program_;
    GLuint vao_ = 0, vertices_ = 0, indices_ = 0, instances_ = 0;
    glm::vec4 frustum_[6];  // the view's planes, for leaving out what cannot show
    Range ranges_[5];
    std::vector<Instance> solid_[5];     // by primitive
    std::vector<Instance> outlined_[5];  // the shells, drawn inside out
};

}  // namespace frontend
