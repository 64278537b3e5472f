// A checked reference to a scene object or component. It reads as empty as soon as what it
// points at has been destroyed, so a field that outlives its target never dangles.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

namespace engine {

// Thrown when game code dereferences an empty reference. The engine catches it around every
// callback and logs it, so one broken reference costs one step, not the game.
class MissingReference : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    explicit Ref(std::weak_ptr<T> p) : p_(std::move(p)) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : p_(other.weak()) {}

    T* get() const { return p_.lock().get(); }
    explicit operator bool() const { return !p_.expired(); }
    T* operator->() const { return &operator*(); }
    T& operator*() const {
        T* t = get();
        if (!t) throw MissingReference("reference to a destroyed or unassigned object");
        return *t;
    }
    void reset() { p_.reset(); }
    const std::weak_ptr<T>& weak() const { return p_; }

    template <class U>
    bool operator==(const Ref<U>& o) const {
        return get() == o.get();
    }
    bool operator==(const T* o) const { return get() == o; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    // Narrowing to a derived type; empty when the target is not a U.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(std::dynamic_pointer_cast<U>(p_.lock()));
    }

private:
    std::weak_ptr<T> p_;
};

// A reference to a live object or component, e.g. RefOf(*this) inside a component.
template <class T>
Ref<T> RefOf(T& obj) {
    return Ref<T>(std::static_pointer_cast<T>(obj.shared_from_this()));
}

}  // namespace engine
