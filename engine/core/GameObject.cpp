/*
 * Keeps the object tree, the cached active state and the component list in step as objects are
 * switched on or off, moved and given components. An object is active in the hierarchy only while
 * its own flag and those of its ancestors are on. SetActive and SetParent both pass changes to
 * UpdateActiveInHierarchy, which informs the components and the world, then descends to the
 * children.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Version.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string n)
    : name(std::move(n)), world_(world), transform_(*this), componentsVersion_(NextVersion()) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        LogWarning("layer " + std::to_string(layer) + " for '" + name + "' is outside 0 to 31");
        return;
    }
    layer_ = layer;
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    // The children's state depends on this object only through this value, so an unchanged result
    // ends the walk. Switching on a child of an inactive parent stops here: true && false is still
    // false.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // All components get the new flag before the first one is made live or deactivated, so a
    // callback never finds its siblings half updated.
    for (auto& c : components_) c->SetOnLiveObject(now && !destroyPending_);
    if (now) {
        if (!world_.building())
            for (size_t i = 0; i < components_.size(); ++i) world_.MakeLive(*components_[i]);
    } else {
        // Walked by index because a callback may add a component, and a growing vector would
        // invalidate iterators.
        for (size_t i = 0; i < components_.size(); ++i) world_.Deactivated(*components_[i]);
    }
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->UpdateActiveInHierarchy(now);
}

void GameObject::SetParent(GameObject* p, bool worldPositionStays) {
    if (p == parent_) return;
    // Climbs from the new parent to the top. Meeting this object, which includes p being this
    // object itself, means the move would close a loop, and root() and path() would never finish.
    for (GameObject* a = p; a; a = a->parent_)
        if (a == this) {
            LogWarning("cannot parent '" + name + "' under its own descendant");
            return;
        }
    // The world pose has to be read while the old parent is still linked.
    const glm::vec3 pos = transform_.position();
    const glm::quat rot = transform_.rotation();
    const glm::vec3 scale = transform_.lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = p;
    if (p) p->children_.push_back(this);
    if (worldPositionStays) {
        transform_.SetPosition(pos);
        transform_.SetRotation(rot);
        const glm::vec3 ps = p ? p->transform_.lossyScale() : glm::vec3(1.0f);
        // The old world scale is divided by the new parent's: 2 under a parent scaled by 4 becomes
        // a local 0.5.
        transform_.localScale = scale / ps;
    }
    UpdateActiveInHierarchy(p ? p->activeInHierarchy_ : true);
}

Ref<GameObject> GameObject::FindChild(std::string_view path) const {
    const GameObject* at = this;
    // An empty path returns this object. "A/B" finds child A, then goes on from there with "B";
    // among children of the same name, the first not awaiting destruction wins.
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto* c : at->children_)
            if (c->name == part && !c->destroyPending_) {
                next = c;
                break;
            }
        if (!next) return {};
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return RefOf(const_cast<GameObject&>(*at));
}

int GameObject::siblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

GameObject& GameObject::root() {
    GameObject* g = this;
    while (g->parent_) g = g->parent_;
    return *g;
}

std::string GameObject::path() const { return parent_ ? parent_->path() + "/" + name : name; }

Component* GameObject::GetComponentByTypeName(std::string_view type) const {
    for (auto& c : components_)
        if (c->TypeName() == type && !c->destroyPending_) return c.get();
    return nullptr;
}

void GameObject::AttachComponent(std::shared_ptr<Component> c) {
    c->gameObject_ = this;
    c->transform_ = &transform_;
    c->world_ = &world_;
    c->SetOnLiveObject(activeInHierarchy_ && !destroyPending_);
    // Taken now because `c` is null once it has been moved into the list.
    Component& ref = *c;
    world_.RegisterStepCallbacks(*c);
    components_.push_back(std::move(c));
    componentsVersion_ = NextVersion();
    // While the world is being built the component only joins a queue, as a weak pointer that does
    // not keep it alive.
    if (world_.building())
        world_.buildQueue_.push_back(ref.weak_from_this());
    else if (activeInHierarchy_)
        world_.MakeLive(ref);
}

}  // namespace engine
