#include "gameplay/FaceExpression.h"

#include <algorithm>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

namespace gameplay {

namespace {

using Mood = FaceExpression::Mood;

bool InAny(const engine::Animator* a, std::initializer_list<std::string_view> states) {
    return a && std::any_of(states.begin(), states.end(),
                            [&](std::string_view s) { return a->IsInState(s); });
}

// How each feature moves from the calm face: the brows' tilt (degrees, inner ends down when
// positive) and lift (metres), the mouth halves' tilt (corners up when positive) and opening
// (how many times its calm height).
struct Look {
    float browTilt, browLift, mouthTilt, mouthOpen;
};
constexpr Look kLooks[] = {
    {0, 0, 0, 1},             // calm
    {-6, 0.006f, 20, 1},      // happy: brows up, a smile
    {22, -0.004f, -16, 1},    // angry: brows drawn down in the middle, the corners down
    {-20, 0.006f, -8, 2.6f},  // hurt: brows up in the middle, the mouth open
};

}  // namespace

Mood FaceExpression::mood() const {
    const engine::Animator* f = face.get();
    const engine::Animator* b = body.get();
    if (InAny(b, {"Hit", "Fall"})) return Mood::Hurt;
    if (InAny(f, {"Angry"}) ||
        InAny(b, {"Battle_0", "Battle_1", "Battle_2", "Talk_Angry", "Reaction_Negative"}))
        return Mood::Angry;
    if (InAny(f, {"Happy"}) || InAny(b, {"Talk_Happy", "Reaction_Positive"})) return Mood::Happy;
    return Mood::Calm;
}

std::vector<engine::MeshPart> FaceExpression::Features(const std::vector<engine::MeshPart>& calm,
                                                       Mood mood) {
    const Look& look = kLooks[static_cast<int>(mood)];
    std::vector<engine::MeshPart> parts = calm;
    for (size_t i = 0; i < parts.size(); ++i) {
        engine::MeshPart& p = parts[i];
        const float side = p.offset.x < 0 ? -1.0f : 1.0f;
        if (i < 2) {  // a brow
            p.roll = calm[i].roll + side * look.browTilt;
            p.offset.y += look.browLift;
        } else {  // a half of the mouth
            p.roll = calm[i].roll + side * look.mouthTilt;
            p.size.y *= look.mouthOpen;
        }
    }
    return parts;
}

void FaceExpression::LateUpdate() {
    calm_.resize(heads.size());
    const Mood now = mood();
    const bool changed = !shown_ || now != shownMood_;
    shown_ = true;
    shownMood_ = now;
    for (size_t i = 0; i < heads.size(); ++i) {
        engine::GameObject* h = heads[i].get();
        auto* r = h ? h->GetComponent<engine::Renderer>() : nullptr;
        if (!r || r->shape.parts.size() < kFeatures) continue;
        const auto features = r->shape.parts.end() - kFeatures;
        if (calm_[i].empty()) {
            calm_[i].assign(features, r->shape.parts.end());
        } else if (!changed) {
            continue;
        }
        std::ranges::copy(Features(calm_[i], now), features);
    }
}

void FaceExpression::RegisterBindings(engine::BindingBuilder<FaceExpression>& b) {
    b.Field("face", &FaceExpression::face)
        .Field("body", &FaceExpression::body)
        .Field("heads", &FaceExpression::heads);
    b.Get("mood", &FaceExpression::moodName);
}

std::string FaceExpression::moodName() const {
    static const char* const kNames[] = {"calm", "happy", "angry", "hurt"};
    return kNames[static_cast<int>(mood())];
}

}  // namespace gameplay
