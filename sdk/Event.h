// How the outside services hand results back to the game: multicast events and the listener
// handles that keep a subscription (or a pending answer) alive. A game object that keeps its
// Listener as a field stops hearing from a service the moment it goes away, so no answer
// that arrives late ever reaches a destroyed object.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace sdk {

// Ends a subscription (or drops a pending answer) when reset or destroyed. Empty by default.
class Listener {
  public:
    Listener() = default;
    explicit Listener(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    Listener(Listener&& o) noexcept : cancel_(std::exchange(o.cancel_, {})) {}
    Listener& operator=(Listener&& o) noexcept {
        if (this != &o) {
            Reset();
            cancel_ = std::exchange(o.cancel_, {});
        }
        return *this;
    }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;
    ~Listener() { Reset(); }

    void Reset() {
        if (auto c = std::exchange(cancel_, {})) c();
    }
    bool active() const { return static_cast<bool>(cancel_); }

  private:
    std::function<void()> cancel_;
};

template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Heard until the returned listener goes away.
    [[nodiscard]] Listener Listen(Handler h) {
        const uint64_t id = Add(std::move(h));
        std::weak_ptr<Slots> weak = slots_;
        return Listener([weak, id] {
            if (auto s = weak.lock()) std::erase_if(*s, [id](const Slot& x) { return x.id == id; });
        });
    }
    // Heard for as long as the event itself lives: for handlers on an object the listener
    // owns (an ad object held by the controller that subscribes to it).
    void Bind(Handler h) { Add(std::move(h)); }

    // A handler added or removed while the event is raised takes effect from the next raise;
    // a handler removed by an earlier one is not called.
    // A handler may destroy the object that owns the event.
    void Raise(Args... args) const {
        const std::shared_ptr<Slots> live = slots_;
        const Slots now = *live;
        for (const Slot& s : now) {
            const bool still = std::any_of(live->begin(), live->end(),
                                           [&](const Slot& x) { return x.id == s.id; });
            if (still) s.handler(args...);
        }
    }
    size_t size() const { return slots_->size(); }

  private:
    struct Slot {
        uint64_t id;
        Handler handler;
    };
    using Slots = std::vector<Slot>;

    uint64_t Add(Handler h) {
        const uint64_t id = next_++;
        slots_->push_back({id, std::move(h)});
        return id;
    }

    std::shared_ptr<Slots> slots_ = std::make_shared<Slots>();
    uint64_t next_ = 1;
};

}  // namespace sdk
