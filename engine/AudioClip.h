// A sound the game can play: a voice line, a click, a music track. Only its name and length
// matter headless; the window front end finds the sound data by the name. Clips never change
// once made, so scenes and clip banks share them.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class AudioClip {
  public:
    AudioClip(std::string name, float lengthSeconds);
    static std::shared_ptr<const AudioClip> Make(std::string name, float lengthSeconds);

    const std::string& name() const { return name_; }
    float length() const { return length_; }  // seconds; never negative

  private:
    std::string name_;
    float length_;
};

// A sound field shows as the clip's name, or null.
inline nlohmann::json ToField(const std::shared_ptr<const AudioClip>& c) {
    return c ? nlohmann::json(c->name()) : nlohmann::json(nullptr);
}

}  // namespace engine
