/*
 * Finds what a point on the screen touches by walking the UI trees in drawing order and keeping
 * the last match. TouchTargetAt gives that element, ButtonAt climbs from it to the nearest button,
 * and PressAt presses that button. Since the climb starts from the topmost element alone, one with
 * no button on it or its parents yields null even if a button lies behind.
 */
#include "frontend/UiPointer.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace frontend {

namespace {

bool Inside(const engine::Rect& r, glm::vec2 p) {
    return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}

// Whether the element's own image takes a touch at all.
bool TakesTouches(const engine::GameObject& g) {
    for (auto* image : g.GetComponents<engine::Image>()) {
        if (!image->enabled()) continue;
        // A nearly clear face lets touches through when the image says so.
        if (image->alphaHitTestMinimumThreshold > 0 &&
            image->color.a < image->alphaHitTestMinimumThreshold)
            continue;
        return true;
    }
    // A button takes touches even if none of its images does.
    return g.GetComponent<engine::Button>() != nullptr;
}

// Walks in drawing order, so the last element hit is the topmost.
void Visit(const engine::GameObject& g, glm::vec2 p, const engine::GameObject*& hit) {
    // Leaving here skips the children as well, as does the canvas group check below.
    if (!g.activeInHierarchy() || g.destroyPending()) return;
    for (auto* group : g.GetComponents<engine::CanvasGroup>())
        if (group->enabled() && !group->blocksRaycasts) return;
    if (auto* rt = g.GetComponent<engine::RectTransform>();
        rt && TakesTouches(g) && Inside(rt->worldRect(), p))
        hit = &g;
    // Children are tried even when the point misses their parent, so one that sticks out can still
    // be hit.
    for (const auto* child : g.children()) Visit(*child, p, hit);
}

}  // namespace

const engine::GameObject* TouchTargetAt(const engine::World& world, glm::vec2 point) {
    const engine::GameObject* hit = nullptr;
    for (auto* root : world.roots())
        if (root->GetComponent<engine::RectTransform>()) Visit(*root, point, hit);
    return hit;
}

engine::Button* ButtonAt(const engine::World& world, glm::vec2 point) {
    for (const engine::GameObject* at = TouchTargetAt(world, point); at; at = at->parent())
        if (auto* b = at->GetComponent<engine::Button>()) return b;
    return nullptr;
}

bool PressAt(const engine::World& world, glm::vec2 point, std::string* whyNot) {
    engine::Button* b = ButtonAt(world, point);
    if (!b) {
        if (whyNot) *whyNot = "no button there";
        return false;
    }
    return b->Press(whyNot);
}

}  // namespace frontend
