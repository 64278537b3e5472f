/*
 * Ages the trail and then extends it, once per LateUpdate. New points go on the end, so the
 * expired ones sit together at the front.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

void TrailRenderer::RegisterBindings(BindingBuilder<TrailRenderer>& b) {
    b.Field("time", &TrailRenderer::time);
    b.Field("width", &TrailRenderer::width);
    b.Field("emitting", &TrailRenderer::emitting);
    b.Field("minVertexDistance", &TrailRenderer::minVertexDistance);
    b.Get("positionCount", &TrailRenderer::positionCount);
    b.Op("Clear", &TrailRenderer::Clear);
}

void TrailRenderer::LateUpdate() {
    const double now = world().time().time;
    // A shorter time takes effect at once, on the points already dropped too.
    const auto faded = std::find_if(points_.begin(), points_.end(),
                                    [&](const Point& p) { return now - p.dropped < time; });
    // Removes everything before the first point still young enough; with `time` at 0 or less none
    // qualifies and the list empties.
    points_.erase(points_.begin(), faded);
    // Comes after the removal, so a trail that no longer emits still fades.
    if (!emitting || !(time > 0)) return;
    const glm::vec3 here = transform().position();
    if (points_.empty() || glm::length(here - points_.back().position) >= minVertexDistance)
        points_.push_back({here, now});
}

}  // namespace engine
