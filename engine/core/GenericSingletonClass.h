// Base of the managers that live across scene loads: a static `instance` that finds or creates
// the manager, and a creation step that keeps the first copy and removes any later one.
#pragma once

#include <string>

#include "engine/core/World.h"

namespace engine {

template <class T>
class GenericSingletonClass : public Component {
  public:
    static inline Ref<T> instance;

    // The live manager of type T, found among the loaded objects or created on first use.
    static T& Instance() {
        if (!instance) {
            if (T* found = World::Current().FindObjectOfType<T>(true)) instance = RefOf(*found);
        }
        if (!instance) {
            auto& g = World::Current().CreateObject(std::string(T::StaticTypeName()));
            T& t = g.AddComponent<T>();
            instance = RefOf(t);
        }
        return *instance;
    }

    void Awake() override {
        world().DontDestroyOnLoad(gameObject());
        if (!instance) {
            instance = RefOf(static_cast<T&>(*this));
        } else if (instance.get() != static_cast<T*>(this)) {
            // A second copy, e.g. from loading the first scene again, removes itself.
            world().Destroy(gameObject());
        }
        // When `instance` already is this component (claimed through Instance() before the
        // engine created it), it simply stays: destroying it would lose the live manager.
    }
};

}  // namespace engine
