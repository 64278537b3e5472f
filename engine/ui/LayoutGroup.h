// A row or column that lines up the elements inside it: the rule icons of the rules panel in a
// row, the rule texts in a column. Active children are placed one after another by their sizes
// with `spacing` between them, every frame after the game's updates (so a spacing changed by
// the game shows in the same frame) or at once with LayoutChildren(). Inactive children take
// no room, which is how hidden rules close up.
#pragma once

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"

namespace engine {

class RectTransform;

class LayoutGroup : public Component {
  public:
    enum class Axis { Horizontal, Vertical };

    // Space kept free inside the group's rectangle, in pixels.
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
    };

    float spacing = 0;
    Padding padding;
    // Where the line of children sits in the space left over, as a fraction of it: (0, 1) is
    // the top-left corner, (0.5, 0.5) the middle. Across the line each child is aligned the same.
    glm::vec2 childAlignment{0.0f, 1.0f};

    Axis axis() const { return axis_; }

    void LayoutChildren();

    void LateUpdate() override { LayoutChildren(); }
    // Horizontal and vertical groups show the same fields.
    template <class T>
    static void RegisterBindings(BindingBuilder<T>& b) {
        b.Field("spacing", &LayoutGroup::spacing);
        b.Get("padding", [](const LayoutGroup& g) {
            const Padding& p = g.padding;
            return glm::vec4(p.left, p.right, p.top, p.bottom);
        });
        b.Field("childAlignment", &LayoutGroup::childAlignment);
    }

  protected:
    explicit LayoutGroup(Axis axis) : axis_(axis) {}

  private:
    Axis axis_;
    std::vector<RectTransform*> line_;  // the children being placed, kept between frames
};

// Left to right.
class HorizontalLayoutGroup : public LayoutGroup {
    CHECKPOINT_COMPONENT(HorizontalLayoutGroup)
  public:
    HorizontalLayoutGroup() : LayoutGroup(Axis::Horizontal) {}
};

// Top to bottom.
class VerticalLayoutGroup : public LayoutGroup {
    CHECKPOINT_COMPONENT(VerticalLayoutGroup)
  public:
    VerticalLayoutGroup() : LayoutGroup(Axis::Vertical) {}
};

}  // namespace engine
