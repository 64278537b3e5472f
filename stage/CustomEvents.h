// The designer's event hook: put on any stage object, it fires the lists of actions the level
// designer bound to it (show an object, play a sound, call an operation) at the moments of the
// object's life, at whole seconds after it starts, when something with the chosen tag enters,
// stays in or leaves its trigger volume, and when its animation signals. It only decides when;
// what happens is the scene's.
#pragma once

#include <array>
#include <string>

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "engine/ui/UiEvent.h"

namespace stage {

class CustomEvents : public engine::Component {
    CHECKPOINT_COMPONENT(CustomEvents)
  public:
    using EventList = engine::UiEvent<>;
    static constexpr int kTimedLists = 25;  // EventAfter_1_Sec ... EventAfter_25_Sec

    std::string TriggerTagToDetect = "Player";
    EventList AwakeEvent;
    EventList OnEnableEvent;
    EventList OnStartEvent;
    EventList OnDisableEvent;
    EventList OnDestroyEvent;
    EventList OnTriggerEnterEvent;
    EventList OnTriggerEnter_Half_Sec_Delay_Event;
    EventList OnTriggerEnter_One_Sec_Delay_Event;
    EventList OntriggerExitEvent;
    EventList OnTriggerStayEvent;
    EventList AnimationEvent;

    // EventAfter_N_Sec, N from 1 to 25: fires N seconds after the first run.
    EventList& EventAfter(int seconds) { return eventAfter_.at(static_cast<size_t>(seconds - 1)); }
    const EventList& EventAfter(int seconds) const {
        return eventAfter_.at(static_cast<size_t>(seconds - 1));
    }

    // Bound to the events of the object's animations.
    void OnAnimationEvent();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    static void RegisterBindings(engine::BindingBuilder<CustomEvents>& b);

  private:
    bool Counts(const engine::Collider& other) const;
    engine::Sequence FireAfter(float seconds, const EventList* list);

    std::array<EventList, kTimedLists> eventAfter_;
};

}  // namespace stage
