// Small helpers the guard and his parts share: what kind of item a client can wear, the
// trigger of an object, a rigid body taken off, a recorded place put back, and the short names
// their files use.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "gameplay/StaticVariables.h"
#include "gameplay/Triggers.h"

namespace gameplay::guard {

// The names the guard's files share.
using engine::GameObject;
using engine::Ref;
using Tool = StaticVariables::UseableObjectType;
using ItemType = StaticVariables::ItemType;
using TriggerType = StaticVariables::TriggerType;
using Gender = StaticVariables::Gender;
using WeaponType = StaticVariables::WeaponType;
using Yes_No = StaticVariables::UseableObjectByVideo;
using TransformValues = StaticVariables::TransformValues;

// The six kinds a client can be dressed in.
inline bool IsWearable(StaticVariables::ItemType t) {
    using ItemType = StaticVariables::ItemType;
    return t == ItemType::Hat || t == ItemType::Hair || t == ItemType::Shirt ||
           t == ItemType::Leg || t == ItemType::Feet || t == ItemType::Glasses;
}

inline Triggers* TriggersOf(const engine::Ref<engine::GameObject>& g) {
    engine::GameObject* o = g.get();
    return o ? o->GetComponent<Triggers>() : nullptr;
}

template <class C>
void SetObjectActive(const engine::Ref<C>& c, bool on) {
    if (C* p = c.get()) p->gameObject().SetActive(on);
}

// A rigid body leaves the object; it is let go of first, so nothing is left frozen. It leaves
// the simulation at once: removed only at the end of the frame, it would still pull the object
// it no longer owns off the place it has just been put back on.
inline void DestroyRigidbody(engine::GameObject& g) {
    if (auto* rb = g.GetComponent<engine::Rigidbody>()) {
        rb->isKinematic = false;
        rb->SetEnabled(false);
        g.world().Destroy(*rb);
    }
}

// Entry `i` of a list of values, or null when it is out of range.
template <class T>
const T* EntryAt(const std::vector<T>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? &list[static_cast<size_t>(i)] : nullptr;
}

// Places `g` by entry `i` of a recorded placement (local scale, world position and rotation).
inline bool PlaceFrom(engine::GameObject& g, const StaticVariables::TransformValues& values,
                      int i) {
    const glm::vec3* scale = EntryAt(values.scales, i);
    const glm::vec3* position = EntryAt(values.positions, i);
    const glm::quat* rotation = EntryAt(values.rotations, i);
    if (!scale || !position || !rotation) return false;
    g.transform().localScale = *scale;
    g.transform().SetPosition(*position);
    g.transform().SetRotation(*rotation);
    return true;
}

}  // namespace gameplay::guard
