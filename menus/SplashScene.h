// The splash scene's controller: asks for the notification permission, gives the first
// app-open advertisement its chance and then moves on to the main menu, 4 s after the start
// without advertising and 12 s after it with.
#pragma once

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "menus/SceneNames.h"

namespace menus {

class SplashScene : public engine::Component {
    CHECKPOINT_COMPONENT(SplashScene)
  public:
    static inline const char* kNotificationPermission = "android.permission.POST_NOTIFICATIONS";

    SceneNames mainMenuScene = SceneNames::MainMenu;

    void OnEnable() override;
    engine::SequenceHandle LoadScene();

    static void RegisterBindings(engine::BindingBuilder<SplashScene>& b);

  private:
    engine::Sequence LoadSceneSequence();
};

// Asks the device for the notification permission unless it already holds it; the answer
// comes later and changes nothing here.
void AskForNotifications();

}  // namespace menus
