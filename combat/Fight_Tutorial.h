// The one-time fight tutorial: when the player first walks into its zone, the kick and punch
// hints animate for 2 s, and "Tutorial_Done" is saved so it never shows again, in this game or
// any later one.
#pragma once

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace combat {

class Fight_Tutorial : public engine::Component {
    CHECKPOINT_COMPONENT(Fight_Tutorial)
  public:
    static constexpr const char* kDoneKey = "Tutorial_Done";
    static constexpr float kShowSeconds = 2;

    engine::Ref<engine::GameObject> kick;
    engine::Ref<engine::GameObject> puch;

    bool showing() const { return showing_.running(); }

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    static void RegisterBindings(engine::BindingBuilder<Fight_Tutorial>& b);

  private:
    engine::Sequence Show();
    void SetHints(bool on);
    bool Done() const;

    engine::SequenceHandle showing_;
};

}  // namespace combat
