// A sound the game can play: a voice line, a click, a music track. Only its name and length
// matter headless; the window front end finds the sound data by the name, and speaks a voice
// line's words and shows them as a subtitle. Clips never change once made, so scenes and clip
// banks share them.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

// What a spoken clip says and how the speaker sounds. A clip with no words is no speech.
struct Speech {
    std::string words;
    std::string voice;  // the speaking voice, as the speech synthesiser names it ("en+f3")
    int pitch = 50;     // 0 (deepest) to 99
};

class AudioClip {
  public:
    AudioClip(std::string name, float lengthSeconds, Speech speech = {});
    static std::shared_ptr<const AudioClip> Make(std::string name, float lengthSeconds,
                                                 Speech speech = {});

    const std::string& name() const { return name_; }
    float length() const { return length_; }  // seconds; never negative
    const Speech& speech() const { return speech_; }

  private:
    std::string name_;
    float length_;
    Speech speech_;
};

// A sound field shows as the clip's name, or null.
inline nlohmann::json ToField(const std::shared_ptr<const AudioClip>& c) {
    return c ? nlohmann::json(c->name()) : nlohmann::json(nullptr);
}

}  // namespace engine
