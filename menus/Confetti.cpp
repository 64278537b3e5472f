/*
 * Throws a burst of confetti whose motion depends on nothing but each piece's number and the age
 * of the burst. OnEnable just rewinds the age; the next Update makes the pieces if there are none
 * yet, and while the burst lasts Update asks At where each one belongs and puts it there. No piece
 * keeps a position or speed of its own, so rewinding the age replays the same burst with the same
 * objects.
 */
#include "menus/Confetti.h"

#include <cmath>
#include <string>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace menus {

namespace {

// A fixed number from 0 to 1 for piece `i` and draw `k`.
float Spread(int i, int k) {
    const float x = std::sin(static_cast<float>(i) * 12.9898f + static_cast<float>(k) * 78.233f);
    const float v = x * 43758.5453f;
    return v - std::floor(v);
}

}  // namespace

// `slowed` is the decaying throw speed summed over time and levels off at 0.4: a sideways throw of
// 650 carries a piece at most 260 units, plus up to 30 of flutter, while the gravity term keeps
// growing and wins.
glm::vec3 Confetti::At(int i, float t) const {
    const float vx = (Spread(i, 0) * 2 - 1) * spread;
    const float vy = (0.45f + 0.55f * Spread(i, 1)) * rise;
    // The air slows the throw: the pieces drift rather than fly once the burst is spent.
    const float slowed = (1 - std::exp(-2.5f * t)) / 2.5f;
    const float flutter = 30 * std::sin(t * (4 + 3 * Spread(i, 2)) + 6.28f * Spread(i, 3));
    const float x = vx * slowed + flutter;
    const float y = vy * slowed - 0.5f * gravity * t * t;
    const float turn = (Spread(i, 4) * 2 - 1) * 720 * t;
    return {x, y, turn};
}

void Confetti::OnEnable() { age_ = 0; }

void Confetti::Make() {
    for (int i = 0; i < pieces; ++i) {
        const glm::vec2 size = Spread(i, 5) < 0.5f ? glm::vec2(16, 26) : glm::vec2(22, 14);
        auto& piece = engine::CreateUiElement("Confetti_" + std::to_string(i), gameObject(),
                                              {0.5f, 0.5f}, {0, 0}, size);
        auto& image = piece.AddComponent<engine::Image>();
        if (!colours.empty()) image.color = colours[static_cast<size_t>(i) % colours.size()];
        image.alphaHitTestMinimumThreshold = 2;  // never opaque enough to take a touch
        made_.push_back(engine::RefOf(piece));
    }
}

void Confetti::Update() {
    // The age test keeps the attempt to the start of a showing, so with `pieces` at 0 Make is not
    // run frame after frame.
    if (made_.empty() && age_ == 0) Make();
    age_ += world().time().unscaledDeltaTime;
    const bool flying = age_ < seconds;
    for (int i = 0; i < static_cast<int>(made_.size()); ++i) {
        engine::GameObject* piece = made_[static_cast<size_t>(i)].get();
        if (!piece) continue;
        if (piece->activeSelf() != flying) piece->SetActive(flying);
        if (!flying) continue;
        const glm::vec3 at = At(i, age_);
        if (auto* rt = piece->GetComponent<engine::RectTransform>())
            rt->SetAnchoredPosition({at.x, at.y});
        piece->transform().SetLocalEulerAngles({0, 0, at.z});
    }
}

void Confetti::RegisterBindings(engine::BindingBuilder<Confetti>& b) {
    b.Field("pieces", &Confetti::pieces)
        .Field("seconds", &Confetti::seconds)
        .Field("spread", &Confetti::spread)
        .Field("rise", &Confetti::rise)
        .Field("gravity", &Confetti::gravity);
}

}  // namespace menus
