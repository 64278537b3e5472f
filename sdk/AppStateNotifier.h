// Tells the game when the app comes to the foreground or goes to the background, as the direct
// ad network sees it; the app-open ads listen to it.
#pragma once

#include "sdk/Event.h"

namespace sdk {

enum class AppState { Foreground = 0, Background = 1 };
const char* AppStateName(AppState s);  // "Foreground", "Background"

class AppStateNotifier {
  public:
    virtual ~AppStateNotifier() = default;
    virtual AppState state() const = 0;

    Event<AppState> stateChanged;
};

}  // namespace sdk
