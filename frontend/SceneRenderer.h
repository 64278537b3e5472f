// Draws the 3D scene: every live renderer's shape in its material colours, textured by the kind
// of surface each material is, seen from the guard's first-person camera under a sky gradient,
// lit by the scene's directional light (the sun, with a soft-edged shadow map) plus a sky and
// ground ambient term, shaded in linear colour and hazed with distance, with depth and back-face
// culling. An object whose outline is lit gets a coloured shell around
// it; a playing particle effect shows as a small cloud of bright specks, and a one-shot one (a
// hit) as a burst of blobs in its colour; a thrown thing tumbles in flight; labels on things are
// written where they stand.
#pragma once

#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/MaterialColors.h"
#include "engine/render/MeshShape.h"
#include "frontend/ChangedArea.h"
#include "frontend/GlProgram.h"
#include "frontend/WorldTextRenderer.h"

namespace engine {
class GameObject;
class PoseRig;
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
    // The part of the picture that changed in the new pictures since the last call, and so
    // must be drawn again over the last one drawn.
    ChangedArea TakeChangedArea() { return std::exchange(changed_, ChangedArea{}); }
    // Whether the prepared frame is seen through a player's first-person view.
    bool playerView() const { return playerView_; }
    // How many times the sun's shadow map has been drawn: again only once a caster has moved
    // by more than half a texel of it, or the sun's square has moved.
    int shadowMapsDrawn() const { return shadowMapsDrawn_; }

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
        ChangedArea ChangedFrom(const Frame& o) const;
        bool AddArea(const Instance& i, bool caster, ChangedArea& area) const;
    };

    // A posed figure's parts are drawn where its joints put them; without a rig, as they are.
    struct Posing {
        const engine::PoseRig* rig = nullptr;
        glm::mat4 figure{1.0f}, toFigure{1.0f};  // the figure's frame and back
        glm::mat4 Place(const glm::mat4& world, glm::vec3 partOffset) const;
    };

    void Collect(engine::World& world);
    void AddShape(const engine::Renderer& r, const glm::mat4& world, const Posing& posing,
                  bool outline, glm::vec4 outlineColor);
    void AddPart(const engine::MeshPart& part, const glm::mat4& world, glm::vec4 color,
                 float surface, std::vector<Instance>* lists, bool casts = true);
    void SunView();
    void DrawShadows();
    // Whether the shadow map drawn last still shows `casters` (their model matrices).
    bool ShadowStillHolds(const std::vector<glm::mat4>& casters) const;
    void DrawSky();
    glm::mat4 Tumbled(const engine::Renderer& r, const glm::mat4& model, float dt);
    void AddParticles(engine::World& world);
    void AddBurst(const glm::vec3& at, glm::vec4 color, float age);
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
    int shadowMapsDrawn_ = 0;
    Frame frame_;
    Frame shown_;  // the last picture called new: what the window shows
    ChangedArea changed_;
    bool playerView_ = false;
    WorldTextRenderer labels_;
    // How far each tumbling shape has turned, and about which axis.
    struct Tumble {
        glm::vec3 axis{1, 0, 0};
        float degrees = 0;
        uint64_t seenInFrame = 0;
    };
    std::unordered_map<const engine::Renderer*, Tumble> tumbles_;
    uint64_t frameNumber_ = 0;
    double tumbledAt_ = -1;  // the game's time of the last turn
};

}  // namespace frontend
