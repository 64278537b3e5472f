// The streak left behind a moving thing: a missile's smoke trail. While it emits, the trail
// drops a point wherever its object has moved `minVertexDistance` since the last one, and every
// point fades out `time` seconds (scaled time) after it was dropped; the window front end draws
// the points as a ribbon `width` wide. Turning emission off lets the trail fade away behind it.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"

namespace engine {

class TrailRenderer : public Component {
    CHECKPOINT_COMPONENT(TrailRenderer)
  public:
    struct Point {
        glm::vec3 position{0.0f};
        double dropped = 0;  // scaled time it was dropped
    };

    float time = 5;  // seconds a point stays; 0 or less keeps none
    float width = 1;
    bool emitting = true;
    float minVertexDistance = 0.1f;

    const std::vector<Point>& points() const { return points_; }
    int positionCount() const { return static_cast<int>(points_.size()); }
    void Clear() { points_.clear(); }

    void LateUpdate() override;
    static void RegisterBindings(BindingBuilder<TrailRenderer>& b);

  private:
    std::vector<Point> points_;  // oldest first
};

}  // namespace engine
