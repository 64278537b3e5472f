// The base of every piece of game logic: a component sits on a scene object and the engine
// calls it. Every callback is an empty virtual, so a component overrides only what it uses.
//
// Order, for an object that becomes live: Awake, OnEnable (object by object, component by
// component), then Start for all of them before their first frame. Each frame: fixed steps
// (FixedUpdate, every 0.02 s of scaled time), Update, timed sequences, LateUpdate, then the
// deferred destruction (OnDisable, OnDestroy).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include <nlohmann/json.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {

class GameObject;
class Transform;
class World;
class Collider;
struct Collision;

// Gives a component type its name, used by bindings, `inspect` and lookups by type name.
#define CHECKPOINT_COMPONENT(T)                                            \
public:                                                                    \
    static constexpr std::string_view StaticTypeName() { return #T; }      \
    std::string_view TypeName() const override { return StaticTypeName(); } \
                                                                           \
private:

class Component : public std::enable_shared_from_this<Component> {
public:
    virtual ~Component();
    virtual std::string_view TypeName() const = 0;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const { return *transform_; }
    World& world() const { return *world_; }

    bool enabled() const { return enabled_; }
    bool destroyPending() const { return destroyPending_; }
    void SetEnabled(bool on);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Timed sequences owned by this component.
    SequenceHandle StartSequence(Sequence body);
    void StopSequence(const SequenceHandle& h);
    void StopAllSequences();

    // Delayed calls by operation name: the designer-bound operation `op` of this component
    // runs after `seconds` of scaled time (and then every `repeat` seconds when repeat > 0).
    void Invoke(const std::string& op, float seconds, float repeat = 0);
    void CancelInvoke(const std::string& op);
    void CancelInvoke();
    bool IsInvoking(const std::string& op) const;

    // What `inspect` shows: the fields its type declares in RegisterBindings, by their names
    // in code.
    void InspectFields(nlohmann::json& fields) const;

    // Engine callbacks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerStay(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }
    virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationFocus(bool focused) { (void)focused; }
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class World;
    friend class Scheduler;

    // Which per-step callbacks the concrete type overrides; the world only calls those.
    enum StepCallback : uint8_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4 };
    uint8_t stepCallbacks_ = 0;
    GameObject* gameObject_ = nullptr;
    Transform* transform_ = nullptr;  // the object's, kept here so a step need not reach it
    World* world_ = nullptr;
    // The object is active in the hierarchy and not being destroyed: kept by the object, so
    // the world can tell which components to step without reading every object.
    bool onLiveObject_ = false;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyPending_ = false;
    // Started, enabled, not being destroyed and on a live object: what a step checks, kept
    // up to date whenever one of those changes.
    bool stepping_ = false;
    void UpdateStepping() { stepping_ = started_ && enabled_ && !destroyPending_ && onLiveObject_; }
    void SetOnLiveObject(bool on) {
        onLiveObject_ = on;
        UpdateStepping();
    }
    int sequenceCount_ = 0;
    std::multimap<std::string, SequenceHandle> invokes_;
};

// dynamic_cast<T*> of a component. Whether and where a concrete type holds a T never changes,
// so the answer is kept per type: the scene-wide look-ups by type ask it over and over.
template <class T>
T* ComponentCast(Component* c) {
    if constexpr (std::is_same_v<T, Component>) {
        return c;
    } else {
        struct Answer {
            const std::type_info* type = nullptr;
            std::ptrdiff_t offset = 0;
            bool is = false;
        };
        thread_local std::array<Answer, 256> answers;  // a client alone carries ~20 types
        const std::type_info& type = typeid(*c);
        Answer& a = answers[(reinterpret_cast<std::uintptr_t>(&type) >> 4) % answers.size()];
        if (a.type != &type) {
            T* t = dynamic_cast<T*>(c);
            a.type = &type;
            a.is = t != nullptr;
            a.offset = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : 0;
            return t;
        }
        return a.is ? reinterpret_cast<T*>(reinterpret_cast<char*>(c) + a.offset) : nullptr;
    }
}

}  // namespace engine
