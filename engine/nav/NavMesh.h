// The ground that characters who find their own way can walk on: the patrolling enemies of the
// combat scenes. It is baked from the scene's static solid colliders (not triggers, not carried
// by a rigid body, not on a walking character) when a scene has loaded, on the first query
// after the load, and answers "where is the nearest walkable point" and "which way from here to
// there". Baking and queries are deterministic: the same scene gives the same mesh and paths.
//
// Every collider is taken as the upright block of its world bounds (a box turned about the
// vertical keeps its own footprint): the scenes' floors, walls and crates stand upright.
#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/World.h"

namespace engine {

class NavMesh : public EngineSystem {
  public:
    // The walker the mesh is cut for: the room it needs and the steps it can take.
    struct Settings {
        float cellSize = 0.2f;    // horizontal resolution, units
        float cellHeight = 0.1f;  // vertical resolution, units
        float agentHeight = 1.8f;
        float agentRadius = 0.4f;  // the mesh keeps this far from walls
        float agentMaxClimb = 0.4f;
        float agentMaxSlope = 45;  // degrees
    };
    // How far from a point a query looks for walkable ground: far across, but only about a
    // character's height up and down, so a point on the floor never lands on top of a wall.
    static constexpr float kSearchAcross = 1000;
    static constexpr float kSearchUpDown = 2;

    enum class PathResult {
        None,      // no walkable ground near the start or the end
        Partial,   // the end cannot be reached; the path ends at the closest point that can
        Complete,  // the path ends at the walkable point nearest the end
    };

    explicit NavMesh(World& world);
    ~NavMesh() override;
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // The world's navigation mesh, created on first use (and baked on the first query).
    static NavMesh& Of(World& world);

    Settings settings;

    // Bakes now from the colliders of the scene. False, with a warning, when there is no
    // walkable ground; queries then find nothing.
    bool Bake();
    // Bakes when nothing is baked since the last scene load.
    void EnsureBaked();
    bool baked() const;
    int polygonCount() const;

    // The walkable point nearest `p`; false when there is none within the search reach.
    bool NearestPoint(const glm::vec3& p, glm::vec3& out);
    // The corners of the way from `from` to `to`, both taken to the nearest walkable points;
    // the first corner is the start, the last the end of the way.
    PathResult FindPath(const glm::vec3& from, const glm::vec3& to,
                        std::vector<glm::vec3>& corners);

  private:
    struct Detour;
    std::unique_ptr<Detour> detour_;
    World& world_;
    bool stale_ = true;
};

}  // namespace engine
