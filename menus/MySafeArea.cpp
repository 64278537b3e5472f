/*
 * Turns the screen's safe rectangle into anchor fractions for the panel's RectTransform. Awake
 * finds the transform and does a first pass; Update then polls through Refresh, which calls
 * ApplySafeArea only when a remembered value differs.
 */
#include "menus/MySafeArea.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace menus {

void MySafeArea::Awake() {
    auto* rect = gameObject().GetComponent<engine::RectTransform>();
    if (!rect) {
        engine::LogError("Cannot apply safe area - no RectTransform found on " + gameObject().name);
        world().Destroy(gameObject());
        return;
    }
    Panel = engine::RefOf(*rect);
    Refresh();
}

void MySafeArea::Update() { Refresh(); }

void MySafeArea::Refresh() {
    const auto& screen = engine::Screen::Of(world());
    const engine::Rect safe = screen.safeArea();
    const glm::vec2 size{static_cast<float>(screen.width()), static_cast<float>(screen.height())};
    if (safe == LastSafeArea && size == LastScreenSize && screen.orientation() == LastOrientation)
        return;
    // Stored before the call because ApplySafeArea divides by LastScreenSize.
    LastScreenSize = size;
    LastOrientation = screen.orientation();
    ApplySafeArea(safe);
}

void MySafeArea::ApplySafeArea(engine::Rect r) {
    // Keeps the rectangle as reported, before the axis overrides below; otherwise Refresh would
    // see a difference every frame with an axis turned off.
    LastSafeArea = r;
    const glm::vec2 size = LastScreenSize;
    if (!ConformX) {
        r.x = 0;
        r.width = size.x;
    }
    if (!ConformY) {
        r.y = 0;
        r.height = size.y;
    }
    auto* panel = Panel.get();
    if (!panel || size.x <= 0 || size.y <= 0) return;
    // Pixels become fractions of the screen: on a height of 2000, y=100 with height 1800 gives
    // anchors from 0.05 to 0.95.
    const glm::vec2 min = r.min() / size, max = r.max() / size;
    if (min.x < 0 || min.y < 0 || max.x < 0 || max.y < 0) return;
    panel->SetAnchors(min, max);
    ++applied;
    if (Logging) {
        char buf[256];
        std::snprintf(
            buf, sizeof buf,
            "New safe area applied to %s: x=%g, y=%g, w=%g, h=%g on full extents w=%g, h=%g",
            gameObject().name.c_str(), r.x, r.y, r.width, r.height, size.x, size.y);
        engine::LogInfo(buf);
    }
}

}  // namespace menus
