// Every sound of the game as the sound controller holds it: the two music tracks, the single
// effects, the button clicks, the win and fail stings, the item and tool sounds, and the client
// voice banks. A voice bank holds each line once per voice, twelve voices to a line, so a line
// is twelve clips side by side (clip 12 * line + voice). Everything a client says is a voice
// bank: greetings and verdict lines, and what he says when the guard picks up a tool, points at
// the shop, takes his clothes, dresses him or hits him.
//
// The sound controller object lives in the first scene of the build order and in the gameplay
// scene, so gameplay also works when loaded on its own; the second copy removes itself.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace gameplay {
class SoundController;
}

namespace content {

using Clip = std::shared_ptr<const engine::AudioClip>;
using ClipBank = std::vector<Clip>;

// A voice line as written for the actors, and how long the script reads in an even voice.
struct VoiceLine {
    const char* words;
    float seconds;
};

// How fast each of the twelve voices speaks compared with the written length; clip lengths
// are the written length times this.
inline constexpr float kVoicePace[12] = {1.00f, 0.94f, 1.08f, 1.12f, 0.97f, 1.04f,
                                         0.91f, 1.10f, 0.98f, 1.06f, 1.00f, 0.95f};

// How each of the twelve voices sounds when the window speaks its lines: the speaking voice and
// its pitch. Voices 2, 3, 4 and 7 are men's, 10 nobody's, the rest women's.
struct SpeakingVoice {
    const char* voice;
    int pitch;  // 0 to 99
};
inline constexpr SpeakingVoice kSpeakingVoices[12] = {
    {"en+f1", 40}, {"en+f2", 50}, {"en+m1", 30}, {"en+m3", 45}, {"en+m7", 20}, {"en+f3", 60},
    {"en+f4", 45}, {"en+m2", 60}, {"en+f5", 65}, {"en+f2", 75}, {"en+m4", 50}, {"en+f3", 85}};

// A bank named `name` with every line of `lines` in all twelve voices:
// "vo_<name>_<line>_v<voice>", e.g. "vo_greetings_2_v07". Each clip carries its line's words
// and its voice's way of speaking.
ClipBank MakeVoiceBank(const std::string& name, const std::vector<VoiceLine>& lines);

// The sound every jet pack makes while it carries a client away.
Clip JetPackRoar();
// The buzz of a bee swarm.
Clip BeesBuzzing();

// Fills every clip and bank of the controller.
void FillSoundBank(gameplay::SoundController& sc);

// The sound controller object with its four sources and every clip, as a scene has it.
engine::GameObject& AddSoundController(engine::World& world);

}  // namespace content
