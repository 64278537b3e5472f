/*
 * Turns anchors, pivot, offset and size into a rectangle and a local position. Setters that can
 * change the rectangle first mark the kept one stale, then place the element and the elements
 * inside it; that order matters because placing the children reads this rectangle. Rectangles are
 * worked out on demand, the parent's before the child's, and version numbers tell a child that its
 * parent's has changed.
 */
#include "engine/ui/RectTransform.h"

#include <initializer_list>
#include <limits>

#include "engine/core/FieldValues.h"
#include "engine/core/GameObject.h"
#include "engine/core/Version.h"
#include "engine/core/World.h"
#include "engine/ui/Screen.h"

namespace engine {

nlohmann::json ToField(const Rect& r) { return {r.x, r.y, r.width, r.height}; }

void RectTransform::SetAnchorMin(glm::vec2 v) { SetAnchors(v, anchorMax_); }

void RectTransform::SetAnchorMax(glm::vec2 v) { SetAnchors(anchorMin_, v); }

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
    Resized();
    ApplyLayout();
}

void RectTransform::SetPivot(glm::vec2 v) {
    pivot_ = v;
    Resized();
    ApplyLayout();
}

void RectTransform::SetAnchoredPosition(glm::vec2 v) {
    anchoredPosition_ = v;
    Place();  // the size is unchanged, so what is inside keeps its place relative to us
}

void RectTransform::SetSizeDelta(glm::vec2 v) {
    sizeDelta_ = v;
    Resized();
    ApplyLayout();
}

glm::vec2 RectTransform::offsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }

glm::vec2 RectTransform::offsetMax() const {
    return anchoredPosition_ + sizeDelta_ * (glm::vec2(1.0f) - pivot_);
}

// The pivot's share of the change goes into the position so that the upper-right corner stays put.
// With pivot 0.5, position 0 and size 100, moving the lower offset from -50 to -30 gives d = 20,
// size 80 and position 10; the upper offset is still 10 + 40 = 50.
void RectTransform::SetOffsetMin(glm::vec2 v) {
    const glm::vec2 d = v - offsetMin();
    sizeDelta_ -= d;
    anchoredPosition_ += d * (glm::vec2(1.0f) - pivot_);
    Resized();
    ApplyLayout();
}

void RectTransform::SetOffsetMax(glm::vec2 v) {
    const glm::vec2 d = v - offsetMax();
    sizeDelta_ += d;
    anchoredPosition_ += d * pivot_;
    Resized();
    ApplyLayout();
}

namespace {
thread_local uint64_t g_placingPass = 0;  // the placing pass under way, or 0
}  // namespace

// A fresh number makes every rectangle be checked again in the new pass; the enclosing pass is
// remembered so that passes can nest.
RectTransform::PlacingPass::PlacingPass() : previous_(g_placingPass) {
    g_placingPass = NextVersion();
}

RectTransform::PlacingPass::~PlacingPass() { g_placingPass = previous_; }

const RectTransform* RectTransform::ParentElement() const {
    const GameObject* p = gameObject().parent();
    if (!p) return nullptr;
    if (p != lookedUpParent_ || p->componentsVersion() != lookedUpVersion_) {
        lookedUpParent_ = p;
        lookedUpVersion_ = p->componentsVersion();
        parentElement_ = p->GetComponent<RectTransform>();
    }
    return parentElement_;
}

Rect RectTransform::parentRect() const {
    if (const RectTransform* parent = ParentElement()) return parent->rect();
    if (!screen_) screen_ = &Screen::Of(world());
    return {0, 0, static_cast<float>(screen_->width()), static_cast<float>(screen_->height())};
}

Rect RectTransform::rect() const {
    // Within a pass, a rectangle already checked is returned without walking up the parents again.
    // Outside one, each call checks the whole chain.
    if (g_placingPass != 0 && rectCheckedIn_ == g_placingPass) return rect_;
    rectCheckedIn_ = g_placingPass;
    RectSource from;
    from.parent = ParentElement();
    Rect p;
    if (from.parent) {
        // This call must come before the version is read, since it may work out the parent's
        // rectangle and give it a new version.
        p = from.parent->rect();
        from.parentVersion = from.parent->rectVersion_;
    } else {
        p = parentRect();
        from.screen = p.size();
    }
    if (rectFrom_.layout != 0 && rectFrom_.parent == from.parent &&
        rectFrom_.parentVersion == from.parentVersion && rectFrom_.screen == from.screen)
        return rect_;
    // For a parent 1920 wide, anchors 0 and 1 with a size delta of -40 give a width of 1880; pivot
    // 0.5 then puts the left edge at -940.
    const glm::vec2 size = p.size() * (anchorMax_ - anchorMin_) + sizeDelta_;
    const glm::vec2 min = -pivot_ * size;
    rect_ = {min.x, min.y, size.x, size.y};
    // The new version makes the children work out their own rectangles when next asked.
    rectVersion_ = NextVersion();
    from.layout = rectVersion_;
    rectFrom_ = from;
    return rect_;
}

glm::vec2 RectTransform::anchorReference() const {
    const Rect p = parentRect();
    // The parent's minimum is measured from its own pivot. If it is -960 with a width of 1920,
    // anchors 0.25 and 0.75 with pivot 0.5 give -960 + 1920 * 0.5 = 0.
    return p.min() + p.size() * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
}

Rect RectTransform::worldRect() const {
    const Rect r = rect();
    // The bounds start inside out, so the first corner sets both.
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (glm::vec2 c :
         {r.min(), glm::vec2(r.x + r.width, r.y), glm::vec2(r.x, r.y + r.height), r.max()}) {
        const glm::vec2 w(transform().TransformPoint(glm::vec3(c, 0.0f)));
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void RectTransform::Place() {
    const glm::vec2 at = anchorReference() + anchoredPosition_;
    transform().localPosition.x = at.x;
    transform().localPosition.y = at.y;
}

// The walk does not go below a child without a RectTransform: elements there are laid out in the
// screen, not in this rectangle.
void RectTransform::ApplyLayout() {
    Place();
    // Positions depend only on layout values, never on other transforms, so the order in
    // which the elements inside are placed does not matter.
    for (GameObject* child : gameObject().children())
        if (auto* rt = child->GetComponent<RectTransform>()) rt->ApplyLayout();
}

void RectTransform::Awake() { Place(); }

void RectTransform::RegisterBindings(BindingBuilder<RectTransform>& b) {
    using RT = RectTransform;
    b.Field("anchorMin", &RT::anchorMin, &RT::SetAnchorMin);
    b.Field("anchorMax", &RT::anchorMax, &RT::SetAnchorMax);
    b.Field("pivot", &RT::pivot, &RT::SetPivot);
    b.Field("anchoredPosition", &RT::anchoredPosition, &RT::SetAnchoredPosition);
    b.Field("sizeDelta", &RT::sizeDelta, &RT::SetSizeDelta);
    b.Get("size", [](const RT& c) { return c.rect().size(); });
    b.Get("worldRect", &RT::worldRect);
}

GameObject& CreateUiElement(const std::string& name, GameObject& parent, glm::vec2 anchor,
                            glm::vec2 pos, glm::vec2 size) {
    auto& g = parent.world().CreateObject(name, &parent);
    auto& rt = g.AddComponent<RectTransform>();
    rt.SetAnchors(anchor, anchor);
    // Pivot and anchor coincide, so at anchor (1, 1) a position of (-20, -20) leaves the element's
    // top-right corner 20 pixels in from the parent's.
    rt.SetPivot(anchor);
    rt.SetAnchoredPosition(pos);
    rt.SetSizeDelta(size);
    return g;
}

}  // namespace engine
