/*
 * Handles switching a component on and off, reading its declared fields, and its timed work. A
 * delayed call is itself a sequence: Invoke wraps DelayedCall in StartSequence and keeps the
 * handle in invokes_, which CancelInvoke and IsInvoking search by operation name. The operation is
 * looked up in the global BindingTable when the delay ends, not when the call is made.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    UpdateStepping();
    // The flag and stepping state are already updated here; only the callbacks are held back while
    // the object is inactive or the world is building.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || world().building()) return;
    if (on) {
        world().MakeLive(*this);
    } else if (enableCalled_) {
        enableCalled_ = false;
        world().Call(*this, "OnDisable", [&] { OnDisable(); });
    }
}

void Component::InspectFields(nlohmann::json& fields) const {
    for (const auto& f : BindingTable::Global().Fields(TypeName())) fields[f.name] = f.read(*this);
}

SequenceHandle Component::StartSequence(Sequence body) {
    // As in the editor's engine, a sequence cannot start on an inactive object.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyPending_) {
        LogWarning(std::string("cannot start a sequence on inactive '") +
                   (gameObject_ ? gameObject_->name : "?") + "'");
        return {};
    }
    return world().scheduler().Start(this, std::move(body));
}

void Component::StopSequence(const SequenceHandle& h) { world().scheduler().Stop(h); }

void Component::StopAllSequences() { world().scheduler().StopAll(this); }

namespace {
// `op` is taken by value because the coroutine outlives the caller's string.
Sequence DelayedCall(Component* self, std::string op, float seconds, float repeat) {
    co_await Wait(seconds);
    for (;;) {
        const auto* fn = BindingTable::Global().Find(self->TypeName(), op);
        if (!fn) {
            LogWarning("delayed call: " + std::string(self->TypeName()) + " has no operation '" +
                       op + "'");
            co_return;
        }
        // No arguments are passed, so an operation with one parameter reports "expects 1
        // argument(s), got 0"; a repeating call logs that and carries on.
        const std::string error = (*fn)(*self, {});
        if (!error.empty()) LogWarning("delayed call '" + op + "': " + error);
        // With seconds = 2 and repeat = 0.5 the calls fall at about 2, 2.5 and 3 s; repeat = 0
        // ends after the first.
        if (repeat <= 0) co_return;
        co_await Wait(repeat);
    }
}
}  // namespace

void Component::Invoke(const std::string& op, float seconds, float repeat) {
    // Dropping finished entries here keeps one-shot calls from piling up in the map.
    std::erase_if(invokes_, [](const auto& kv) { return !kv.second.running(); });
    auto h = StartSequence(DelayedCall(this, op, seconds, repeat));
    if (h.running()) invokes_.emplace(op, h);
}

void Component::CancelInvoke(const std::string& op) {
    auto [b, e] = invokes_.equal_range(op);
    for (auto it = b; it != e; ++it) StopSequence(it->second);
    invokes_.erase(b, e);
}

void Component::CancelInvoke() {
    for (auto& [op, h] : invokes_) StopSequence(h);
    invokes_.clear();
}

bool Component::IsInvoking(const std::string& op) const {
    auto [b, e] = invokes_.equal_range(op);
    // Finished calls stay listed until the next Invoke, so finding an entry is not enough.
    for (auto it = b; it != e; ++it)
        if (it->second.running()) return true;
    return false;
}

}  // namespace engine
