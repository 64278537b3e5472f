#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutGroup::LayoutChildren() {
    auto* own = gameObject().GetComponent<RectTransform>();
    if (!own) return;
    // Placing the children moves them, but resizes nothing.
    const RectTransform::PlacingPass placing;
    // Children that are switched off take no room, whether or not the group itself is shown.
    std::vector<RectTransform*>& line = line_;
    line.clear();
    for (GameObject* child : gameObject().children())
        if (child->activeSelf() && !child->destroyPending())
            if (auto* rt = child->GetComponent<RectTransform>()) line.push_back(rt);
    if (line.empty()) return;

    const int along = axis_ == Axis::Horizontal ? 0 : 1;
    const int across = 1 - along;
    glm::vec2 block(0.0f);
    for (auto* rt : line) {
        const glm::vec2 size = rt->rect().size();
        block[along] += size[along];
        block[across] = std::max(block[across], size[across]);
    }
    block[along] += spacing * static_cast<float>(line.size() - 1);

    const Rect r = own->rect();
    const glm::vec2 innerMin = r.min() + glm::vec2(padding.left, padding.bottom);
    const glm::vec2 innerSize =
        r.size() - glm::vec2(padding.left + padding.right, padding.top + padding.bottom);
    const glm::vec2 blockMin = innerMin + (innerSize - block) * childAlignment;

    // A row runs left to right from the block's left edge, a column top to bottom from its top.
    float cursor = along == 0 ? blockMin.x : blockMin.y + block.y;
    for (auto* rt : line) {
        const glm::vec2 size = rt->rect().size();
        glm::vec2 min;
        min[across] = blockMin[across] + (block[across] - size[across]) * childAlignment[across];
        if (along == 0) {
            min.x = cursor;
            cursor += size.x + spacing;
        } else {
            min.y = cursor - size.y;
            cursor -= size.y + spacing;
        }
        rt->SetAnchoredPosition(min - rt->rect().min() - rt->anchorReference());
    }
}

}  // namespace engine
