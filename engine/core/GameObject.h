// A scene object: name, tag, layer, active flag, parent and children, transform, and the
// components that give it behaviour. Objects are owned by the world; game code holds them
// through Ref<GameObject>.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class World;

class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    GameObject(World& world, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag = "Untagged";

    int layer() const { return layer_; }
    void SetLayer(int layer);  // 0 to 31; other values are refused with a warning
    bool CompareTag(std::string_view t) const { return tag == t; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Deactivation takes effect at once: OnDisable runs and the object's sequences stop.
    void SetActive(bool on);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    GameObject* parent() const { return parent_; }
    // The top-most parent (itself when it has none): what a collider on a part belongs to.
    GameObject& root();
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject& GetChild(int index) const { return *children_.at(static_cast<size_t>(index)); }
    const std::vector<GameObject*>& children() const { return children_; }
    // A descendant by path "A/B/C" (inactive ones included), or empty.
    Ref<GameObject> FindChild(std::string_view path) const;
    int siblingIndex() const;
    std::string path() const;  // "Root/Child/Grandchild"

    World& world() const { return world_; }
    bool destroyPending() const { return destroyPending_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args);

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->destroyPending_) return t;
        return nullptr;
    }
    template <class T>
    Ref<T> GetRef() const {
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->destroyPending_)
                return Ref<T>(std::shared_ptr<T>(c, t));
        return {};
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->destroyPending_) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto* c : children_)
            if (auto* t = c->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->destroyPending_) out.push_back(t);
        for (auto* c : children_) c->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parent_)
            if (auto* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    Component* GetComponentByTypeName(std::string_view type) const;
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
    // Changes whenever a component is added or destroyed, so a lookup can be kept until then.
    uint64_t componentsVersion() const { return componentsVersion_; }

private:
    friend class World;
    friend class Component;

    void AttachComponent(std::shared_ptr<Component> c);
    void UpdateActiveInHierarchy(bool parentActive);
    void ComponentBecameLive(Component& c);

    World& world_;
    Transform transform_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    bool surviveSceneLoad_ = false;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::shared_ptr<Component>> components_;
    uint64_t componentsVersion_;
};

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    EnsureBindingsRegistered<T>();
    auto c = std::make_shared<T>(std::forward<Args>(args)...);
    T& ref = *c;
    // A type that does not override a callback has &T::X of type void (Component::*)().
    using Plain = void (Component::*)();
    c->stepCallbacks_ = (std::is_same_v<decltype(&T::FixedUpdate), Plain> ? 0 : Component::kFixedUpdate) |
                        (std::is_same_v<decltype(&T::Update), Plain> ? 0 : Component::kUpdate) |
                        (std::is_same_v<decltype(&T::LateUpdate), Plain> ? 0 : Component::kLateUpdate);
    AttachComponent(std::move(c));
    return ref;
}

}  // namespace engine
