// An event kept in a static (a reward given, a reward cancelled, remote values fetched, a
// countdown over...): listeners add and remove themselves, and raising it with none does nothing.
// It is how a lower folder tells a higher one that something happened without knowing it.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class StaticEvent {
  public:
    using Listener = std::function<void(Args...)>;
    using Id = unsigned;

    Id Add(Listener listener) {
        listeners_.push_back({++lastId_, std::move(listener)});
        return lastId_;
    }
    void Remove(Id id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    // Runs every listener present when it is raised; one that removes itself (or another) on
    // the way is fine, as the list is copied first.
    void Raise(Args... args) const {
        const auto copy = listeners_;
        for (const auto& e : copy) e.listener(args...);
    }
    size_t size() const { return listeners_.size(); }
    void Clear() { listeners_.clear(); }

  private:
    struct Entry {
        Id id;
        Listener listener;
    };
    std::vector<Entry> listeners_;
    Id lastId_ = 0;
};

}  // namespace engine
