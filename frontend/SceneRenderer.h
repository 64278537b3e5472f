// Draws the 3D scene: every live renderer's shape in its material colours, seen from the
// guard's first-person camera, lit by the scene's directional light plus an ambient term, with
// depth and back-face culling. An object whose outline is lit gets a coloured shell around
// it; a playing particle effect shows as a small cloud of bright specks; labels on things are
// written where they stand.
#pragma once

#include <epoxy/gl.h>

#include <array>
#include <glm/glm.hpp>
#include <vector>

#include "engine/MeshShape.h"
#include "frontend/GlProgram.h"
#include "frontend/WorldTextRenderer.h"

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
    // Works out what a framebuffer of `width` x `height` pixels shows of the world now;
    // false when that looks the same as the last picture it called new (see UnseenChange.h).
    bool Prepare(engine::World& world, int width, int height);
    // Draws what was prepared into the bound framebuffer.
    void Submit();
    // Whether the prepared frame is seen through a player's first-person view.
    bool playerView() const { return playerView_; }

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

    // Everything a frame's picture depends on.
    struct Frame {
        int width = 0, height = 0;
        glm::mat4 viewProjection{1.0f};
        glm::vec3 toLight{0.0f}, lightColor{0.0f};
        std::array<size_t, 10> listSizes{};  // the solid lists, then the outlined ones
        std::vector<Instance> instances;     // every list, one after the other
        bool LooksLike(const Frame& o) const;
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
    Frame frame_;
    Frame shown_;  // the last picture called new: what the window shows
    bool playerView_ = false;
    WorldTextRenderer labels_;
};

}  // namespace frontend
