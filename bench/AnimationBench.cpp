// A frame of a crowded checkpoint: 200 clients, each with a walking body whose footsteps are
// clip events, a talking face and a voice playing. Animation and sound are advanced for every
// client every frame, so their cost per frame has to stay far below a 60 Hz frame.
#include <benchmark/benchmark.h>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

struct Feet : Component {
    CHECKPOINT_COMPONENT(Feet)
  public:
    int steps = 0;
    static void RegisterBindings(BindingBuilder<Feet>& b) { b.Op("Step", &Feet::Step); }
    void Step() { ++steps; }
};

std::shared_ptr<const AnimatorController> BodyWithFootsteps() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "Body";
    c->defaultState = "Walk";
    for (const char* s : {"Idle", "Talk_1", "Talk_2", "Hit", "Fall", "Battle_0"})
        c->states.push_back({.name = s, .length = 1.5f, .loop = true});
    c->states.push_back({.name = "Walk",
                         .length = 1,
                         .loop = true,
                         .events = {{.time = 0, .op = "Step"}, {.time = 0.5f, .op = "Step"}}});
    for (const char* t : {"Hit", "Fall", "Battle_0"})
        c->transitions.push_back({.to = t, .trigger = t});
    c->transitions.push_back({.to = "Idle", .integer = "pose", .equals = 1});
    return c;
}

void BM_CrowdAnimationFrame(benchmark::State& state) {
    Log::Main().SetConsole(false);
    World w;
    const auto body = BodyWithFootsteps();
    auto face = std::make_shared<AnimatorController>();
    face->states = {{.name = "Talking", .length = 0.8f, .loop = true}};
    const std::shared_ptr<const AnimatorController> faceController = face;
    const auto line = AudioClip::Make("greeting", 1e6f);
    std::vector<Feet*> feet;
    for (int i = 0; i < 200; ++i) {
        auto& client = w.CreateObject("AI_" + std::to_string(i));
        feet.push_back(&client.AddComponent<Feet>());
        client.AddComponent<Animator>().SetController(body);
        auto& head = w.CreateObject("Head", &client);
        head.AddComponent<Animator>().SetController(faceController);
        auto& voice = head.AddComponent<AudioSource>();
        voice.clip = line;
        voice.Play();
    }
    w.Step(1.0 / 60);
    for (auto _ : state) w.Step(1.0 / 60);
    if (feet.front()->steps == 0) state.SkipWithError("no footstep events fired");
    state.counters["animators"] = 400;
}
BENCHMARK(BM_CrowdAnimationFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
