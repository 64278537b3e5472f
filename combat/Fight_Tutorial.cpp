/*
 * Plays two hint animations once, when the player enters the trigger. OnTriggerEnter starts Show,
 * which enables the animators, waits, disables them and stores the done key; Start reads that key
 * and deactivates the object if it is set.
 */
#include "combat/Fight_Tutorial.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/platform/PreferenceStore.h"

namespace combat {

void Fight_Tutorial::RegisterBindings(engine::BindingBuilder<Fight_Tutorial>& b) {
    b.Field("kick", &Fight_Tutorial::kick).Required();
    b.Field("puch", &Fight_Tutorial::puch).Required();
    b.Get("showing", &Fight_Tutorial::showing);
}

bool Fight_Tutorial::Done() const {
    engine::PreferenceStore* prefs = world().prefs();
    // Without a store this is false, so nothing is remembered and a later entry shows the hints
    // again.
    return prefs && prefs->GetInt(kDoneKey, 0) == 1;
}

void Fight_Tutorial::Start() {
    if (Done()) gameObject().SetActive(false);
}

void Fight_Tutorial::OnTriggerEnter(engine::Collider& other) {
    // Shown once: not again while it shows, nor after it has been seen in this game.
    if (showing() || Done()) return;
    if (!other.gameObject().root().CompareTag("Player")) return;
    showing_ = StartSequence(Show());
}

engine::Sequence Fight_Tutorial::Show() {
    SetHints(true);
    co_await engine::Wait(kShowSeconds);
    SetHints(false);
    // Written after the wait, so a game closed during the 2 s shows the hints again next time.
    if (engine::PreferenceStore* prefs = world().prefs()) prefs->SetInt(kDoneKey, 1);
}

void Fight_Tutorial::SetHints(bool on) {
    for (const auto* hint : {&kick, &puch})
        if (engine::GameObject* g = hint->get())
            if (auto* animator = g->GetComponent<engine::Animator>()) animator->SetEnabled(on);
}

}  // namespace combat
