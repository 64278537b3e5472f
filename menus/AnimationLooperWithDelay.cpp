/*
 * Loop is the sequence that plays the clip, and isPlaying tells PlayLoop that one is already
 * running. StopLoop clears the flag, ends the component's sequences and rewinds the clip. Start
 * begins the first loop, and later enables begin a new one a frame after the rewind.
 */
#include "menus/AnimationLooperWithDelay.h"

#include "engine/anim/LegacyAnimation.h"
#include "engine/core/World.h"

namespace menus {

void AnimationLooperWithDelay::PlayLoop() {
    if (!isPlaying) StartSequence(Loop());
}

void AnimationLooperWithDelay::StopLoop() {
    isPlaying = false;
    StopAllSequences();
    auto* a = anim.get();
    if (!a || clipName.empty()) return;
    a->Stop();
    if (auto* clip = a->Find(clipName)) {
        clip->time = 0;
        a->Sample();
    }
}

void AnimationLooperWithDelay::Start() {
    started_ = true;
    if (playOnStart) PlayLoop();
}

void AnimationLooperWithDelay::OnEnable() {
    // The first enable is followed by Start, which begins the loop itself.
    if (!playOnStart || !started_) return;
    // Also clears isPlaying; if it were still set, the PlayLoop of the next frame would start
    // nothing.
    StopLoop();
    StartSequence(PlayNextFrame());
}

void AnimationLooperWithDelay::OnDisable() { StopLoop(); }

engine::Sequence AnimationLooperWithDelay::PlayNextFrame() {
    co_await engine::NextFrame();
    PlayLoop();
}

engine::Sequence AnimationLooperWithDelay::Loop() {
    isPlaying = true;
    while (true) {
        auto* a = anim.get();
        if (!a || clipName.empty()) co_return;
        engine::AnimationState* clip = a->Find(clipName);
        if (!clip) co_return;
        clip->time = 0;
        a->Play(clipName);
        const float d = clip->length;
        float t = 0;
        while (t < d) {
            co_await engine::NextFrame();
            t += world().time().deltaTime;
            // The animation may have gone during the frame, so it is looked up again before use.
            a = anim.get();
            if (!a) co_return;
            if (useEase && (clip = a->Find(clipName))) {
                // The eased share of the length replaces the clip's own time. With InOutSine, a 2
                // s clip at 0.5 s is set to about 0.29 s. The clamp holds a last frame that
                // overshoots at the clip's end.
                clip->time = engine::ApplyEase(easeCurve, std::min(t / d, 1.0f)) * d;
                a->Sample();
            }
        }
        co_await engine::Wait(delayBetweenLoops);
        if (!isPlaying) co_return;
    }
}

void AnimationLooperWithDelay::RegisterBindings(
    engine::BindingBuilder<AnimationLooperWithDelay>& b) {
    using A = AnimationLooperWithDelay;
    b.Op("PlayLoop", &A::PlayLoop)
        .Op("StopLoop", &A::StopLoop)
        .Field("anim", &A::anim)
        .Field("clipName", &A::clipName)
        .Field("delayBetweenLoops", &A::delayBetweenLoops)
        .Field("playOnStart", &A::playOnStart)
        .Field("useEase", &A::useEase)
        .Field("easeCurve", &A::easeCurve)
        .Field("isPlaying", &A::isPlaying);
}

}  // namespace menus
