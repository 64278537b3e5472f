/*
 * Fires the bound action lists from the component's life-cycle, trigger and animation callbacks.
 * Callbacks without a delay invoke their list directly, while delayed lists each get a FireAfter
 * sequence. Trigger callbacks first pass the visitor through Counts, which compares its tag with
 * `TriggerTagToDetect`.
 */
#include "stage/CustomEvents.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"

namespace stage {

void CustomEvents::Awake() { AwakeEvent.Invoke(); }

void CustomEvents::OnEnable() { OnEnableEvent.Invoke(); }

void CustomEvents::OnDisable() { OnDisableEvent.Invoke(); }

void CustomEvents::OnDestroy() { OnDestroyEvent.Invoke(); }

void CustomEvents::Start() {
    OnStartEvent.Invoke();
    // One wait per list, all from this moment, so a late frame never pushes the later lists.
    for (int n = 1; n <= kTimedLists; ++n)
        StartSequence(FireAfter(static_cast<float>(n), &EventAfter(n)));
}

// Takes the list by pointer, so actions bound during the wait are fired too; the list must outlive
// the wait.
engine::Sequence CustomEvents::FireAfter(float seconds, const EventList* list) {
    co_await engine::Wait(seconds);
    list->Invoke();
}

bool CustomEvents::Counts(const engine::Collider& other) const {
    return other.gameObject().tag == TriggerTagToDetect;
}

void CustomEvents::OnTriggerEnter(engine::Collider& other) {
    // Logged before the tag test, so visitors that do not count show up in the log as well.
    engine::LogInfo("Trigger_Object_Tag = " + other.gameObject().tag);
    if (!Counts(other)) return;
    engine::LogInfo("Trigger_Object_Name = " + other.gameObject().name);
    OnTriggerEnterEvent.Invoke();
    // Each entry has its own pair: two entries within a second fire both lists twice.
    StartSequence(FireAfter(0.5f, &OnTriggerEnter_Half_Sec_Delay_Event));
    StartSequence(FireAfter(1.0f, &OnTriggerEnter_One_Sec_Delay_Event));
}

void CustomEvents::OnTriggerStay(engine::Collider& other) {
    if (Counts(other)) OnTriggerStayEvent.Invoke();
}

void CustomEvents::OnTriggerExit(engine::Collider& other) {
    if (Counts(other)) OntriggerExitEvent.Invoke();
}

void CustomEvents::OnAnimationEvent() { AnimationEvent.Invoke(); }

void CustomEvents::RegisterBindings(engine::BindingBuilder<CustomEvents>& b) {
    b.Op("OnAnimationEvent", &CustomEvents::OnAnimationEvent);
    b.Field("TriggerTagToDetect", &CustomEvents::TriggerTagToDetect);
    // Lists are exposed as read-only descriptions. The getter captures `member` by value because
    // it is used after this function returns, when the local is gone.
    auto list = [&b](const char* name, EventList CustomEvents::*member) {
        b.Get(name, [member](const CustomEvents& c) { return (c.*member).Describe(); });
    };
    list("AwakeEvent", &CustomEvents::AwakeEvent);
    list("OnEnableEvent", &CustomEvents::OnEnableEvent);
    list("OnStartEvent", &CustomEvents::OnStartEvent);
    list("OnDisableEvent", &CustomEvents::OnDisableEvent);
    list("OnDestroyEvent", &CustomEvents::OnDestroyEvent);
    list("OnTriggerEnterEvent", &CustomEvents::OnTriggerEnterEvent);
    list("OnTriggerEnter_Half_Sec_Delay_Event", &CustomEvents::OnTriggerEnter_Half_Sec_Delay_Event);
    list("OnTriggerEnter_One_Sec_Delay_Event", &CustomEvents::OnTriggerEnter_One_Sec_Delay_Event);
    list("OntriggerExitEvent", &CustomEvents::OntriggerExitEvent);
    list("OnTriggerStayEvent", &CustomEvents::OnTriggerStayEvent);
    list("AnimationEvent", &CustomEvents::AnimationEvent);
    // The names run from "EventAfter_1_Sec" to "EventAfter_25_Sec", and each getter keeps its own
    // copy of `n`.
    for (int n = 1; n <= kTimedLists; ++n)
        b.Get("EventAfter_" + std::to_string(n) + "_Sec",
              [n](const CustomEvents& c) { return c.EventAfter(n).Describe(); });
}

}  // namespace stage
