/*
 * Keeps one screen state per world, created when first asked for, and lays the UI out again when
 * the size changes. Both forms of Set end in the one that takes a safe area.
 */
#include "engine/ui/Screen.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

Screen& Screen::Of(World& world) {
    if (auto* s = world.GetSystem<Screen>()) return *s;
    return world.AddSystem<Screen>(world);
}

void Screen::Set(int width, int height, ScreenOrientation orientation) {
    Set(width, height, orientation,
        Rect{0, 0, static_cast<float>(width), static_cast<float>(height)});
}

void Screen::Set(int width, int height, ScreenOrientation orientation, Rect safeArea) {
    if (width < 0 || height < 0) {
        LogWarning("screen size " + std::to_string(width) + "x" + std::to_string(height) +
                   " refused");
        return;
    }
    // Compared before the fields are overwritten; a change of orientation or safe area alone moves
    // nothing.
    const bool resized = width != width_ || height != height_;
    width_ = width;
    height_ = height;
    orientation_ = orientation;
    safeArea_ = safeArea;
    if (!resized) return;
    for (RectTransform* rt : world_.FindObjectsOfType<RectTransform>(true)) {
        GameObject* parent = rt->gameObject().parent();
        // Starting only from elements without a UI parent avoids placing nested ones repeatedly,
        // as ApplyLayout reaches them from above.
        if (!parent || !parent->GetComponent<RectTransform>()) rt->ApplyLayout();
    }
}

}  // namespace engine
