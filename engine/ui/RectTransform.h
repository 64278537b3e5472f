// Where a UI element sits on screen: anchors in its parent's rectangle, a pivot, a position
// from the anchors and a size. Menus, the rules panel and the safe-area panels are laid out
// with it; the window front end draws each element at its rectangle.
//
// UI units are screen pixels, y up, (0, 0) at the bottom-left corner of the screen. An element
// whose parent has no RectTransform is laid out in the whole screen, so a UI tree hangs from a
// root canvas object at the world origin and world positions of UI elements are pixels.
//
// The layout values are what counts: every change of them places the element's transform
// (local x and y) and those of the elements inside it. Moving the transform directly, as a
// tween does, displaces the element until its layout is next changed.
#pragma once

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"

namespace engine {

class Screen;

// An axis-aligned rectangle: lower-left corner and size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    glm::vec2 position() const { return {x, y}; }
    glm::vec2 size() const { return {width, height}; }
    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    bool operator==(const Rect&) const = default;
};

nlohmann::json ToField(const Rect& r);

class RectTransform : public Component {
    CHECKPOINT_COMPONENT(RectTransform)
  public:
    // Anchors are fractions of the parent's rectangle; equal anchors pin the element to a
    // point, different ones stretch it with the parent.
    glm::vec2 anchorMin() const { return anchorMin_; }
    glm::vec2 anchorMax() const { return anchorMax_; }
    void SetAnchorMin(glm::vec2 v);
    void SetAnchorMax(glm::vec2 v);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    // The point the element is placed and turned by, as a fraction of its own rectangle.
    glm::vec2 pivot() const { return pivot_; }
    void SetPivot(glm::vec2 v);
    // The pivot's offset from the anchors' reference point.
    glm::vec2 anchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(glm::vec2 v);
    // The size beyond what the anchors give: the whole size for pinned elements.
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(glm::vec2 v);
    // The lower-left and upper-right corners' offsets from the lower-left and upper-right
    // anchors; setting one keeps the other corner where it is.
    glm::vec2 offsetMin() const;
    glm::vec2 offsetMax() const;
    void SetOffsetMin(glm::vec2 v);
    void SetOffsetMax(glm::vec2 v);

    // The element's rectangle in its own space (the pivot at the origin).
    Rect rect() const;
    // The point in the parent's space that the anchored position counts from.
    glm::vec2 anchorReference() const;
    // The rectangle on screen, as the bounds of the transformed corners (so scale and
    // rotation of the element and its parents count).
    Rect worldRect() const;

    // Places this element and everything inside it from their layout again, e.g. after it
    // was moved to another parent.
    void ApplyLayout();

    // While one is alive no element is resized or moved to another parent: each rectangle is
    // then checked once and trusted until it ends. For laying out a group of elements that
    // all read their parent's rectangle.
    class PlacingPass {
      public:
        PlacingPass();
        ~PlacingPass();
        PlacingPass(const PlacingPass&) = delete;
        PlacingPass& operator=(const PlacingPass&) = delete;

      private:
        uint64_t previous_;
    };

    void Awake() override;
    static void RegisterBindings(BindingBuilder<RectTransform>& b);

  private:
    // The rectangle of what this element is laid out in: its parent's, or the screen's.
    Rect parentRect() const;
    // The parent's element, looked up again only when the parent or its components change.
    const RectTransform* ParentElement() const;
    void Place();
    // The size or the way it follows the parent changed.
    void Resized() { rectFrom_.layout = 0; }

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 anchoredPosition_{0.0f};
    glm::vec2 sizeDelta_{100.0f};

    // rect() is worked out once per change of the layout values, the parent's rectangle or
    // the screen, and kept: the rules panel lays itself out on every frame.
    struct RectSource {
        uint64_t layout = 0;  // 0: to be worked out
        const RectTransform* parent = nullptr;
        uint64_t parentVersion = 0;
        glm::vec2 screen{0.0f};  // the screen's size, for an element without a parent element
    };
    mutable RectSource rectFrom_;
    mutable Rect rect_;
    mutable uint64_t rectVersion_ = 0;
    mutable uint64_t rectCheckedIn_ = 0;  // the placing pass that last checked rect_
    mutable const GameObject* lookedUpParent_ = nullptr;
    mutable uint64_t lookedUpVersion_ = 0;
    mutable const RectTransform* parentElement_ = nullptr;
    mutable const Screen* screen_ = nullptr;
};

// A new UI element under `parent`: anchored and pivoted at `anchor` of the parent's rectangle,
// `pos` from there, `size` big. The one way every screen (designer data, the ad networks' own
// overlays) places a piece of UI.
GameObject& CreateUiElement(const std::string& name, GameObject& parent, glm::vec2 anchor,
                            glm::vec2 pos, glm::vec2 size);

}  // namespace engine
