/*
 * Start gives Invoke the op name "LoadScene" and the delay; that op opens sceneName. Renaming the
 * op means changing both strings.
 */
#include "menus/LoadSceneManager.h"

#include "engine/core/World.h"
#include "menus/SceneNames.h"

namespace menus {

void LoadSceneManager::Start() { Invoke("LoadScene", delay); }

void LoadSceneManager::LoadScene() { LoadSceneByName(world(), sceneName, "LoadSceneManager"); }

void LoadSceneManager::RegisterBindings(engine::BindingBuilder<LoadSceneManager>& b) {
    b.Op("LoadScene", &LoadSceneManager::LoadScene)
        .Field("delay", &LoadSceneManager::delay)
        .Field("sceneName", &LoadSceneManager::sceneName);
}

}  // namespace menus
