// Draws the 3D scene: every live renderer's shape in its material colours, textured by the kind
// of surface each material is, seen from the guard's first-person camera under a sky gradient,
// lit by the scene's directional light (the sun, with a soft-edged shadow map) plus a sky and
// ground ambient term, shaded in linear colour and hazed with distance, with depth and back-face
// culling. An object whose outline is lit gets a coloured shell around
// it; a playing particle effect shows as a small cloud of bright specks; labels on things are
// written where they stand.
#pragma once

#include <epoxy/gl.h>

#include <array>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/MaterialColors.h"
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

    bool ok() const { return ok_; }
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
        float surface;  // the material's engine::Surface, for its texture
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
        glm::mat4 sunViewProjection{1.0f};  // the shadow map's view
        glm::vec3 eye{0.0f}, toLight{0.0f}, lightColor{0.0f};
        std::array<size_t, 18> listSizes{};  // the solid lists, the outlined ones, the casters
        std::vector<Instance> instances;     // every list, one after the other
        bool LooksLike(const Frame& o) const;
    };

    void Collect(engine::World& world);
    void AddShape(const engine::Renderer& r, const glm::mat4& world, bool outline,
                  glm::vec4 outlineColor);
    void AddPart(const engine::MeshPart& part, const glm::mat4& world, glm::vec4 color,
                 float surface, std::vector<Instance>* lists, bool casts = true);
    void SunView();
    void DrawShadows();
    void DrawSky();
    void AddParticles(engine::World& world);
    // Draws every list, or only its instances of one surface kind (a solid list is sorted by it).
    void DrawLists(std::vector<Instance>* lists, int surface = -1);
    void UseProgram(const GlProgram& program, bool shell);

    static constexpr int kSurfaces = static_cast<int>(engine::Surface::Skin) + 1;
    std::array<std::unique_ptr<GlProgram>, kSurfaces> programs_;  // by engine::Surface
    bool ok_ = true;                                              // every one of them compiled
    GlProgram shadowProgram_, skyProgram_;
    GLuint vao_ = 0, vertices_ = 0, indices_ = 0, instances_ = 0, skyVao_ = 0;
    GLuint shadowTarget_ = 0, shadowDepth_ = 0;
    bool shadows_ = false;        // the driver gave us a shadow map
    glm::vec4 frustum_[6];        // the view's planes, for leaving out what cannot show
    glm::vec4 shadowFrustum_[6];  // the sun's square, for what casts a shadow into view
    Range ranges_[6];
    std::vector<Instance> solid_[6];     // by primitive
    std::vector<Instance> outlined_[6];  // the shells, drawn inside out
    std::vector<Instance> casters_[6];   // what the shadow map is drawn from
    // What the shadow map shows: the sun's view and where each caster stood.
    glm::mat4 shadowView_{0.0f};
    std::vector<glm::mat4> shadowCasters_;
    Frame frame_;
    Frame shown_;  // the last picture called new: what the window shows
    bool playerView_ = false;
    WorldTextRenderer labels_;
};

}  // namespace frontend
