// What a UI control does when the player uses it: a list of handlers, each either code
// (AddListener) or a designer's binding, an operation called by name on a scene object, as the
// scenes wire their buttons. UiEvent<> serves buttons; UiEvent<std::string> input fields, whose
// handlers get the text typed.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Bindings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

// One designer binding: `operation` on every component of `target` that offers it, with a
// fixed argument, with the event's own values (`passEventValues`), or with none.
struct UiBinding {
    Ref<GameObject> target;
    std::string operation;
    std::optional<BindArg> argument;
    bool passEventValues = false;

    // "Target.Operation", with "(argument)" or "(value)" when it takes one; for `inspect`.
    std::string Describe() const;
    // Calls it, logging a warning when the target is gone or nothing takes the call.
    void Call(const BindArgs& eventValues) const;
};

// Runs one code handler, logging (not propagating) anything it throws.
void RunUiListener(const std::function<void()>& call);

template <class... Values>
class UiEvent {
  public:
    using Listener = std::function<void(const Values&...)>;

    // Returns an id for RemoveListener.
    int AddListener(Listener fn) {
        listeners_.push_back({nextId_, std::move(fn)});
        return nextId_++;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    void AddBinding(GameObject& target, std::string operation) {
        bindings_.push_back({RefOf(target), std::move(operation), std::nullopt, false});
    }
    void AddBinding(GameObject& target, std::string operation, BindArg argument) {
        bindings_.push_back({RefOf(target), std::move(operation), std::move(argument), false});
    }
    // The operation gets the event's values, e.g. the text of an input field.
    void AddValueBinding(GameObject& target,
                         std::string operation) requires(sizeof...(Values) > 0) {
        bindings_.push_back({RefOf(target), std::move(operation), std::nullopt, true});
    }
    const std::vector<UiBinding>& bindings() const { return bindings_; }

    // Designer bindings first, then code handlers, each in the order added. A handler that
    // changes the list takes effect from the next call.
    void Invoke(const Values&... values) const {
        const auto bindings = bindings_;
        const auto listeners = listeners_;
        const BindArgs eventValues{BindArg(values)...};
        for (const auto& b : bindings) b.Call(eventValues);
        for (const auto& l : listeners) RunUiListener([&] { l.fn(values...); });
    }

    // The bindings as `inspect` shows them.
    std::vector<std::string> Describe() const {
        std::vector<std::string> out;
        for (const auto& b : bindings_) out.push_back(b.Describe());
        return out;
    }

  private:
    struct Entry {
        int id;
        Listener fn;
    };
    std::vector<UiBinding> bindings_;
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

}  // namespace engine
