// The full-screen movie player: a movie is a designer asset with a length, and playing one
// covers the screen with a black card that shows it for that length. A touch anywhere (the
// card is one big button) ends it early.
#pragma once

#include <map>
#include <string>

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"

namespace engine {
class World;
}

namespace menus {

class FullScreenMovie : public engine::Component {
    CHECKPOINT_COMPONENT(FullScreenMovie)
  public:
    // The movies the game ships, by name, with their lengths in seconds.
    static std::map<std::string, float>& Library();

    std::string movieName;
    float length = 0;
    float played = 0;  // real seconds shown so far

    // Puts the card for `name` on screen, or returns null (with a warning) when there is no
    // such movie.
    static FullScreenMovie* Play(engine::World& world, const std::string& name);
    // A touch on the card: the movie ends now.
    void Cancel();

    void Update() override;
    static void RegisterBindings(engine::BindingBuilder<FullScreenMovie>& b);
};

}  // namespace menus
