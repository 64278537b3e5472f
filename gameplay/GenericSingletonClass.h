// Base of the managers that live across scene loads: a static `instance` that finds or creates
// the manager, and a creation step that keeps the first copy and removes any later one.
#pragma once

#include <string>

#include "engine/core/World.h"

namespace gameplay {

template <class T>
class GenericSingletonClass : public engine::Component {
public:
    static inline engine::Ref<T> instance;

    // The live manager of type T, found among the loaded objects or created on first use.
    static T& Instance() {
        if (!instance) {
            if (T* found = engine::World::Current().FindObjectOfType<T>(true)) instance = engine::RefOf(*found);
        }
        if (!instance) {
            auto& g = engine::World::Current().CreateObject(std::string(T::StaticTypeName()));
            T& t = g.AddComponent<T>();
            instance = engine::RefOf(t);
        }
        return *instance;
    }

    void Awake() override {
        world().DontDestroyOnLoad(gameObject());
        if (!instance) {
            instance = engine::RefOf(static_cast<T&>(*this));
        } else if (instance.get() != static_cast<T*>(this)) {
            // A second copy, e.g. from loading the first scene again, removes itself.
            world().Destroy(gameObject());
        }
        // When `instance` already is this component (claimed through Instance() before the
        // engine created it), it simply stays: destroying it would lose the live manager.
    }
};

}  // namespace gameplay
