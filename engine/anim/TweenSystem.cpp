#include "engine/anim/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

TweenSystem& TweenSystem::Of(World& world) {
    if (auto* s = world.GetSystem<TweenSystem>()) return *s;
    return world.AddSystem<TweenSystem>(world);
}

Tween TweenSystem::Add(TweenState state) {
    state.createdFrame = world_.time().frameCount;
    auto s = std::make_shared<TweenState>(std::move(state));
    tweens_.push_back(s);
    return Tween(s);
}

int TweenSystem::KillAll(const GameObject& target) {
    int killed = 0;
    for (auto& t : tweens_)
        if (!t->done && t->target.lock().get() == &target) {
            t->done = true;
            ++killed;
        }
    return killed;
}

int TweenSystem::activeCount() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) {
        auto g = t->target.lock();
        return !t->done && g && !g->destroyPending();
    }));
}

void TweenSystem::AfterUpdate() {
    // By index: completion callbacks may start new tweens, which wait for the next frame.
    for (size_t i = 0; i < tweens_.size(); ++i) {
        auto t = tweens_[i];
        if (!t->done) Advance(*t);
    }
    std::erase_if(tweens_, [](const auto& t) { return t->done; });
}

void TweenSystem::Advance(TweenState& t) {
    auto g = t.target.lock();
    if (!g || g->destroyPending()) {
        t.done = true;
        return;
    }
    if (t.createdFrame == world_.time().frameCount) return;
    const Time& clock = world_.time();
    t.elapsed += t.realTime ? clock.unscaledDeltaTime : clock.deltaTime;

    // Which run we are in and how far into it; past the last run the tween rests at its end.
    // Frame lengths are floats, so fifty frames of 0.02 s fall a hair short of one second:
    // a run that is that close to its end has ended.
    constexpr double kSlack = 1e-5;
    bool finished = t.duration <= 0;
    double run = 0;
    float progress = 1;
    if (!finished) {
        const double duration = t.duration;
        if (t.loops > 0 && t.elapsed + kSlack >= duration * t.loops) {
            finished = true;
            run = t.loops - 1;
        } else {
            run = std::floor((t.elapsed + kSlack) / duration);
            progress =
                static_cast<float>(std::clamp((t.elapsed - run * duration) / duration, 0.0, 1.0));
        }
    }
    const bool backward = t.loopType == LoopType::Yoyo && std::fmod(run, 2.0) == 1.0;
    const float eased = ApplyEase(t.ease, progress);
    Apply(t, *g, backward ? 1 - eased : eased);

    if (!finished) return;
    t.done = true;
    if (!t.onComplete) return;
    auto callback = std::move(t.onComplete);
    try {
        callback();
    } catch (const std::exception& e) {
        LogError("tween completion on '" + g->name + "': " + e.what());
    }
}

void TweenSystem::Apply(TweenState& t, GameObject& g, float fraction) {
    Transform& tr = g.transform();
    switch (t.property) {
        case TweenState::Property::Scale:
            tr.localScale = glm::mix(t.from, t.to, fraction);
            break;
        case TweenState::Property::Position:
            tr.SetPosition(glm::mix(t.from, t.to, fraction));
            break;
        case TweenState::Property::Rotation:
            tr.localRotation = t.startRotation * Euler(t.to * fraction);
            break;
    }
}

}  // namespace engine
