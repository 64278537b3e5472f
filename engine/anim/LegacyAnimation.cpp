/*
 * Plays named clips, each with its own clock, speed and fade weight, and records the pose time of
 * the clip last played. Play and CrossFade choose the target and store its index in last_; Update
 * then advances every playing clip, fading weights and wrapping or ending clocks. Halt is the
 * shared way to stop and rewind a clip, and it leaves poseTime_ alone, so the object keeps its
 * pose. Callers may set a clip's time and speed directly before playing it.
 */
#include "engine/anim/LegacyAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

void LegacyAnimation::RegisterBindings(BindingBuilder<LegacyAnimation>& b) {
    b.Op("Play", &LegacyAnimation::Play);
    b.Op("CrossFade", &LegacyAnimation::CrossFade);
    // Stop is overloaded, so the cast picks the version without arguments.
    b.Op("Stop", static_cast<void (LegacyAnimation::*)()>(&LegacyAnimation::Stop));
    b.Get("clips", [](const LegacyAnimation& a) {
        nlohmann::json list = nlohmann::json::array();
        for (const auto& s : a.clips_)
            list.push_back({{"name", s.name()},
                            {"length", s.length},
                            {"loop", s.wrap == AnimationWrap::Loop},
                            {"time", s.time},
                            {"speed", s.speed},
                            {"playing", s.playing()},
                            {"weight", s.weight()}});
        return list;
    });
    b.Get("poseClip", &LegacyAnimation::poseClip);
    b.Get("poseTime", &LegacyAnimation::poseTime);
}

AnimationState& LegacyAnimation::AddClip(std::string name, float length, AnimationWrap wrap) {
    // A duplicate is still appended, but lookups by name return the first, leaving the second to
    // the returned reference and clips().
    if (Find(name))
        LogWarning("LegacyAnimation on '" + gameObject().name + "': clip '" + name +
                   "' added twice; the first one is used");
    return clips_.emplace_back(std::move(name), std::max(0.0f, length), wrap);
}

int LegacyAnimation::IndexOf(std::string_view name) const {
    for (size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i].name() == name) return static_cast<int>(i);
    return -1;
}

AnimationState* LegacyAnimation::Find(std::string_view name) {
    const int i = IndexOf(name);
    return i < 0 ? nullptr : &clips_[static_cast<size_t>(i)];
}

const AnimationState* LegacyAnimation::Find(std::string_view name) const {
    const int i = IndexOf(name);
    return i < 0 ? nullptr : &clips_[static_cast<size_t>(i)];
}

AnimationState& LegacyAnimation::operator[](std::string_view name) {
    if (auto* s = Find(name)) return *s;
    throw MissingReference("no animation clip '" + std::string(name) + "' on '" +
                           gameObject().name + "'");
}

bool LegacyAnimation::Play(std::string name) {
    const int target = IndexOf(name);
    if (target < 0) {
        LogWarning("LegacyAnimation on '" + gameObject().name + "': no clip '" + name + "'");
        return false;
    }
    // The target itself is not rewound, which lets a caller set its time and speed before calling
    // Play.
    for (size_t i = 0; i < clips_.size(); ++i)
        if (static_cast<int>(i) != target && clips_[i].playing_) Halt(clips_[i]);
    auto& s = clips_[static_cast<size_t>(target)];
    s.playing_ = true;
    // Full weight at once, which also ends a fade the clip was in.
    s.weight_ = s.fadeTo_ = 1;
    s.fadeRate_ = 0;
    last_ = target;
    return true;
}

void LegacyAnimation::CrossFade(std::string name, float seconds) {
    const int target = IndexOf(name);
    // With nothing playing there is nothing to fade from, and Play also gives the warning for an
    // unknown name.
    if (seconds <= 0 || target < 0 || !isPlaying()) {
        Play(std::move(name));
        return;
    }
    for (size_t i = 0; i < clips_.size(); ++i) {
        auto& s = clips_[i];
        const bool isTarget = static_cast<int>(i) == target;
        if (!s.playing_ && !isTarget) continue;
        s.fadeTo_ = isTarget ? 1.0f : 0.0f;
        // The rate covers a full weight change: over 0.5 seconds it is 2 per second, so a clip
        // already at weight 0.4 fades out in 0.2 seconds.
        s.fadeRate_ = 1 / seconds;
        s.playing_ = true;
    }
    last_ = target;
}

void LegacyAnimation::Halt(AnimationState& s) {
    s.playing_ = false;
    s.time = 0;
    s.weight_ = s.fadeTo_ = s.fadeRate_ = 0;
}

void LegacyAnimation::Stop() {
    for (auto& s : clips_) Halt(s);
}

void LegacyAnimation::Stop(const std::string& name) {
    if (auto* s = Find(name)) Halt(*s);
}

bool LegacyAnimation::IsPlaying(std::string_view name) const {
    const auto* s = Find(name);
    return s && s->playing_;
}

bool LegacyAnimation::isPlaying() const {
    return std::any_of(clips_.begin(), clips_.end(),
                       [](const AnimationState& s) { return s.playing_; });
}

void LegacyAnimation::Sample() {
    if (last_ < 0) return;
    const auto& s = clips_[static_cast<size_t>(last_)];
    // Reads the clock even of a halted clip, which is 0 unless the caller has set it since.
    poseTime_ = std::clamp(s.time, 0.0f, s.length);
}

const std::string& LegacyAnimation::poseClip() const {
    static const std::string none;
    return last_ < 0 ? none : clips_[static_cast<size_t>(last_)].name();
}

void LegacyAnimation::Update() {
    const float dt = world().time().deltaTime;
    if (dt <= 0) return;
    // During a cross-fade several clips advance, but only the one at last_ writes the pose time.
    for (size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i].playing_) Advance(clips_[i], dt, static_cast<int>(i) == last_);
}

void LegacyAnimation::Advance(AnimationState& s, float seconds, bool posed) {
    if (s.fadeRate_ > 0) {
        const float step = s.fadeRate_ * seconds;
        s.weight_ = s.fadeTo_ > s.weight_ ? std::min(s.fadeTo_, s.weight_ + step)
                                          : std::max(s.fadeTo_, s.weight_ - step);
        // Exact comparison works because min and max above clamp the weight to fadeTo_ itself.
        if (s.weight_ == s.fadeTo_) s.fadeRate_ = 0;
        // A clip that has faded out stops and rewinds, so the next Play starts it from 0.
        if (s.weight_ == 0) {
            Halt(s);
            return;
        }
    }
    // At speed -1 a clip starting from time 0 drops below 0 on the first step, so a Once clip ends
    // at once unless its time was set to its length first.
    s.time += s.speed * seconds;
    // A looping clip of length 0 takes the other branch and ends like a Once clip, which avoids
    // the division by zero.
    if (s.wrap == AnimationWrap::Loop && s.length > 0) {
        // Using floor wraps both ways: with length 2, a time of 2.5 becomes 0.5, and -0.5 played
        // backwards becomes 1.5.
        s.time -= std::floor(s.time / s.length) * s.length;
    } else if ((s.speed > 0 && s.time >= s.length) || (s.speed < 0 && s.time <= 0)) {
        // Once: the object keeps the end pose it reached, the clip rewinds for the next play.
        const float end = s.speed > 0 ? s.length : 0.0f;
        Halt(s);
        if (posed) poseTime_ = end;
        return;
    }
    if (posed) poseTime_ = std::clamp(s.time, 0.0f, s.length);
}

}  // namespace engine
