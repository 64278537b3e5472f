/*
 * Start plays videoName if one is set and keeps a Ref to the movie; the sequence waits until that
 * Ref is empty.
 */
#include "menus/GameSplash.h"

#include "engine/core/World.h"
#include "gameplay/StaticVariables.h"
#include "menus/FullScreenMovie.h"
#include "menus/SceneNames.h"

namespace menus {

void GameSplash::Start() {
    if (!videoName.empty())
        if (auto* m = FullScreenMovie::Play(world(), videoName)) movie_ = engine::RefOf(*m);
    StartSequence(PlayThenLoad());
}

engine::Sequence GameSplash::PlayThenLoad() {
    // Without a name, or with an unknown one, movie_ stays empty and this wait ends at once.
    co_await engine::WaitUntil([this] { return !movie_; });
    co_await engine::Wait(0.01f);
    LoadSceneByName(world(), gameplay::StaticVariables::MainMenuScene, "GameSplash");
}

void GameSplash::RegisterBindings(engine::BindingBuilder<GameSplash>& b) {
    b.Field("videoName", &GameSplash::videoName);
}

}  // namespace menus
