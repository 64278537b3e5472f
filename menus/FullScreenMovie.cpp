/*
 * Play looks a name up in the Library table and builds a black card carrying this component and a
 * button. Update then adds up real time, and both a touch and the end of the length lead to
 * Cancel, which destroys the card. A caller that keeps a Ref learns of the end when that Ref goes
 * empty.
 */
#include "menus/FullScreenMovie.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace menus {

// The table is made on the first call, so code that runs during static initialisation can already
// fill it.
std::map<std::string, float>& FullScreenMovie::Library() {
    static std::map<std::string, float> movies;
    return movies;
}

FullScreenMovie* FullScreenMovie::Play(engine::World& world, const std::string& name) {
    auto it = Library().find(name);
    if (it == Library().end()) {
        engine::LogWarning("FullScreenMovie: there is no movie '" + name + "'");
        return nullptr;
    }
    world.BeginBuild();
    auto& card = world.CreateObject("MovieCard");
    auto& rect = card.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    card.AddComponent<engine::Image>().color = {0, 0, 0, 1};
    auto& movie = card.AddComponent<FullScreenMovie>();
    movie.movieName = name;
    movie.length = it->second;
    auto& touch = card.AddComponent<engine::Button>();
    // The listener holds a Ref, so a late touch finds no movie and does nothing.
    touch.onClick.AddListener([ref = engine::RefOf(movie)] {
        if (auto* m = ref.get()) m->Cancel();
    });
    world.EndBuild();
    return &movie;
}

void FullScreenMovie::Cancel() {
    // A touch and the time limit can fall in one frame; the second call then finds the destroy
    // pending.
    if (!gameObject().destroyPending()) world().Destroy(gameObject());
}

void FullScreenMovie::Update() {
    // A movie plays in real time, whatever the game clock does.
    played += world().time().unscaledDeltaTime;
    if (played >= length) Cancel();
}

void FullScreenMovie::RegisterBindings(engine::BindingBuilder<FullScreenMovie>& b) {
    b.Op("Cancel", &FullScreenMovie::Cancel)
        .Get("movieName", [](const FullScreenMovie& m) { return m.movieName; })
        .Get("length", [](const FullScreenMovie& m) { return m.length; })
        .Get("played", [](const FullScreenMovie& m) { return m.played; });
}

}  // namespace menus
