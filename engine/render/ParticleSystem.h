// A particle effect: the spray of a water gun, the cash over the shop counter, the sparkle
// over a bought item. The model keeps whether it plays and for how long; the window front end
// draws the particles. A looping effect plays until stopped; a one-shot effect stops after its
// duration of scaled game time.
#pragma once

#include <functional>

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

class ParticleSystem : public Component {
    CHECKPOINT_COMPONENT(ParticleSystem)
  public:
    float duration = 5;  // seconds of one cycle
    bool loop = true;
    // Starts playing each time the effect's object becomes active (as the shop's cash
    // effect does when it is shown).
    bool playOnAwake = true;
    // Off: the effect plays but sends out no new particles.
    bool emissionEnabled = true;
    // A one-shot effect left behind in the scene (an egg's splash) takes its object out of the
    // scene once it has played: nothing shows of it after that.
    bool destroyWhenDone = false;
    // Particles that strike what they are sent at (a hose's water): while it emits, the
    // stream along the object's forward, out to `collisionDistance`, is followed every frame,
    // and each time it lands on something new `onParticleCollision` is told what.
    bool collides = false;
    float collisionDistance = 5;
    std::function<void(GameObject& other)> onParticleCollision;

    // Starts from the beginning; an effect that is already playing goes on undisturbed.
    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emissionEnabled; }
    float time() const { return time_; }          // seconds into the current cycle
    int playCount() const { return playCount_; }  // how many times it has started
    // What the stream lands on now, when it collides; empty when it lands on nothing.
    GameObject* landsOn() const { return landsOn_.get(); }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    static void RegisterBindings(BindingBuilder<ParticleSystem>& b);

  private:
    void FollowStream();

    bool playing_ = false;
    Ref<GameObject> landsOn_;
    float time_ = 0;
    int playCount_ = 0;
};

}  // namespace engine
