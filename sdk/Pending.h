// The answer of an asynchronous service call: empty until the service completes it (from any
// thread), then read by the game on the main thread. A call that failed completes with the
// reason in `error()` as well as its value.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

namespace sdk {

template <class T>
class Pending {
  public:
    bool ready() const { return ready_.load(std::memory_order_acquire) && (!gate_ || gate_()); }
    // Holds the answer back until `gate` holds as well (a service's latency on the game's
    // clock). Set before the caller first asks; read on the main thread only.
    void HoldUntil(std::function<bool()> gate) { gate_ = std::move(gate); }
    bool cancelled() const { return cancelled_.load(std::memory_order_acquire); }
    void Complete(T value, std::string error = {}) {
        {
            std::lock_guard lock(mutex_);
            value_ = std::move(value);
            error_ = std::move(error);
        }
        ready_.store(true, std::memory_order_release);
    }
    // The caller lost interest (its scene is gone); a service may skip the work.
    void Cancel() { cancelled_.store(true, std::memory_order_release); }
    // Only once ready.
    T value() const {
        std::lock_guard lock(mutex_);
        return *value_;
    }
    std::string error() const {
        std::lock_guard lock(mutex_);
        return error_;
    }

  private:
    std::function<bool()> gate_;
    mutable std::mutex mutex_;
    std::optional<T> value_;
    std::string error_;
    std::atomic<bool> ready_{false};
    std::atomic<bool> cancelled_{false};
};

}  // namespace sdk
