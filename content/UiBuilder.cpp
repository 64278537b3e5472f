/*
 * Creates UI objects and attaches the components that size, draw, arrange or bind them. Elements
 * that fill their parent and elements pinned to a point are made by two separate helpers, and the
 * richer pieces add images, text, buttons or groups on top of those. Each call builds its object
 * at once under the parent it is given, so parents must exist before their children. Nothing is
 * kept here between calls: the returned reference is the caller's handle for further set-up.
 */
#include "content/UiBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content {

namespace {

// Anchors at opposite corners, (0,0) and (1,1), make the rectangle span the whole parent. The size
// delta is added to that span, so zero means an exact fit: under a 1080 by 1920 parent the element
// is 1080 by 1920. A null parent makes the object a root.
engine::GameObject& Filling(engine::World& w, const std::string& name, engine::GameObject* parent) {
    auto& g = w.CreateObject(name, parent);
    auto& rt = g.AddComponent<engine::RectTransform>();
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetSizeDelta({0, 0});
    return g;
}

// A row or a column: an element whose layout group of type `Group` places its children.
template <class Group>
Group& LaidOut(const std::string& name, engine::GameObject& parent, glm::vec2 anchor, glm::vec2 pos,
               glm::vec2 size, glm::vec2 childAlignment) {
    auto& group = Element(name, parent, anchor, pos, size).AddComponent<Group>();
    group.childAlignment = childAlignment;
    return group;
}

}  // namespace

engine::GameObject& ScreenRoot(engine::World& world, const std::string& name) {
    return Filling(world, name, nullptr);
}

engine::GameObject& Stretch(const std::string& name, engine::GameObject& parent) {
    return Filling(parent.world(), name, &parent);
}

engine::GameObject& Element(const std::string& name, engine::GameObject& parent, glm::vec2 anchor,
                            glm::vec2 pos, glm::vec2 size) {
    return engine::CreateUiElement(name, parent, anchor, pos, size);
}

// Works on the object the template already supplies, so it adds a RectTransform instead of
// creating a child. Only the size is set; the anchors keep their defaults.
engine::GameObject& TemplateElement(engine::GameObject& root, glm::vec2 size) {
    auto& rt = root.AddComponent<engine::RectTransform>();
    rt.SetSizeDelta(size);
    return root;
}

engine::Image& ShowSprite(engine::GameObject& g, const std::string& sprite, glm::vec2 size,
                          glm::vec4 color) {
    auto& image = g.AddComponent<engine::Image>();
    image.sprite = {sprite, size};
    image.color = color;
    return image;
}

engine::GameObject& Picture(const std::string& name, engine::GameObject& parent, glm::vec2 anchor,
                            glm::vec2 pos, glm::vec2 size, const std::string& sprite,
                            glm::vec4 color) {
    // `size` serves twice, as the element's rectangle and as the sprite's own size, so the two
    // agree.
    auto& g = Element(name, parent, anchor, pos, size);
    ShowSprite(g, sprite, size, color);
    return g;
}

engine::Text& Label(const std::string& name, engine::GameObject& parent, glm::vec2 anchor,
                    glm::vec2 pos, glm::vec2 size, const std::string& text, int fontSize,
                    glm::vec4 color) {
    auto& t = Element(name, parent, anchor, pos, size).AddComponent<engine::Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.color = color;
    return t;
}

engine::Button& Button(const std::string& name, engine::GameObject& parent, glm::vec2 anchor,
                       glm::vec2 pos, glm::vec2 size, const std::string& caption) {
    // The name also picks the face: a button named "Play" shows the sprite "btn_Play", so renaming
    // a button changes its picture.
    auto& g = Element(name, parent, anchor, pos, size);
    ShowSprite(g, "btn_" + name, size);
    auto& b = g.AddComponent<engine::Button>();
    // The caption is a child centred on the face with the same size, so it moves and hides with
    // the button.
    Label("Caption", g, anchor::kCenter, {0, 0}, size, caption, 36);
    return b;
}

engine::Button& Button(const std::string& name, engine::GameObject& parent, glm::vec2 anchor,
                       glm::vec2 pos, glm::vec2 size, const std::string& caption,
                       engine::GameObject& target, const char* operation) {
    engine::Button& b = Button(name, parent, anchor, pos, size, caption);
    b.onClick.AddBinding(target, operation);
    return b;
}

engine::Button& Button(const std::string& name, engine::GameObject& parent, glm::vec2 anchor,
                       glm::vec2 pos, glm::vec2 size, const std::string& caption,
                       engine::GameObject& target, const char* operation,
                       engine::BindArg argument) {
    engine::Button& b = Button(name, parent, anchor, pos, size, caption);
    b.onClick.AddBinding(target, operation, std::move(argument));
    return b;
}

engine::GameObject& Panel(const std::string& name, engine::GameObject& parent, bool shown) {
    auto& g = Stretch(name, parent);
    // The sprite size is left at zero because the element takes its extent from the parent. The
    // tint is black at 0.6 alpha, which lets what lies behind show through dimmed.
    ShowSprite(g, "panel_backdrop", {0, 0}, {0, 0, 0, 0.6f});
    g.SetActive(shown);
    return g;
}

engine::CanvasGroup& Layer(const std::string& name, engine::GameObject& parent) {
    // Returns the group, not the object. No image is added, so the layer draws nothing of its own.
    return Stretch(name, parent).AddComponent<engine::CanvasGroup>();
}

engine::HorizontalLayoutGroup& Row(const std::string& name, engine::GameObject& parent,
                                   glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
                                   glm::vec2 childAlignment) {
    return LaidOut<engine::HorizontalLayoutGroup>(name, parent, anchor, pos, size, childAlignment);
}

engine::VerticalLayoutGroup& Column(const std::string& name, engine::GameObject& parent,
                                    glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
                                    glm::vec2 childAlignment) {
    return LaidOut<engine::VerticalLayoutGroup>(name, parent, anchor, pos, size, childAlignment);
}

}  // namespace content
